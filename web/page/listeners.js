// How a module tells the others what happened, without knowing who listens.
export function listeners() {
  const all = [];
  return {
    add: (listener) => { all.push(listener); },
    tell: (...what) => all.forEach((listener) => listener(...what)),
  };
}
