// What a movement on the board means, by how far it went across and down
// (CSS pixels) on tiles `pitch` pixels apart: "tap"; a swipe "r", "l", "d"
// or "u"; or null for a movement near a diagonal, which could mean either.
const kLeastReach = 12; // a tap's drift, on any size of tile
const kNearDiagonal = 10; // degrees either side of one

export function gestureOf(across, down, pitch) {
  const reach = Math.max(pitch / 3, kLeastReach);
  if (Math.abs(across) < reach && Math.abs(down) < reach) return "tap";
  const angle = (Math.atan2(Math.abs(down), Math.abs(across)) * 180) / Math.PI;
  if (Math.abs(angle - 45) < kNearDiagonal) return null;
  if (angle < 45) return across > 0 ? "r" : "l";
  return down > 0 ? "d" : "u";
}

const kSteps = { r: [0, 1], l: [0, -1], d: [1, 0], u: [-1, 0] };

// The direction from tile `from` to tile `to` (each `{ row, column }`) where
// they are neighbours, or null.
export function stepBetween(from, to) {
  return Object.keys(kSteps).find((direction) => {
    const [down, across] = kSteps[direction];
    return to.row === from.row + down && to.column === from.column + across;
  }) ?? null;
}

// Whether the tile moved `direction` stays on a board of `side` tiles a side.
export function staysOnBoard({ row, column }, direction, side) {
  const [down, across] = kSteps[direction];
  return [row + down, column + across].every((at) => at >= 0 && at < side);
}
