// Which board a game is dealt: a new one (from the second it starts),
// today's (from 00:00 UTC of the date on the player's own calendar, so that
// everyone with that date gets the same board), or the one a link names
// (`?board=SECOND`); the link to a board, and the words a player shares of
// a game on it, which say how it went and nothing of how to play it.
import { isSecond } from "./kept-games.js";

// Today's board for the player's `date` (a Date, read in its own time zone).
export const todaysSecond = (date) => Date.UTC(date.getFullYear(), date.getMonth(), date.getDate()) / 1000;

// The board the page's address (its `search`) names: `{ seed }`, or
// `{ refused }` with what it named that no board is, or null for none.
export function boardOfLink(search) {
  const named = new URLSearchParams(search).get("board");
  if (named === null) return null;
  const seed = /^\d{1,10}$/.test(named) ? Number(named) : NaN;
  return isSecond(seed) ? { seed } : { refused: named.slice(0, 40) };
}

export const linkTo = (page, seed) => `${page.origin}${page.pathname}?board=${seed}`;

// The date of a board dealt from 00:00 UTC, in the page's language.
export const dateOf = (seed, language) => new Intl.DateTimeFormat(language === "en" ? "en-GB" : language,
  { day: "numeric", month: "long", year: "numeric", timeZone: "UTC" }).format(seed * 1000);

// What a player shares of a game on board `kind` ("today" or another).
export function shareText(words, language, { kind, seed, score, turns }) {
  const board = kind === "today" ? words.todaysBoardOn(dateOf(seed, language)) : words.boardNumber(seed);
  return `match3 · ${board} · ${words.pointsInTurns(score, turns)}`;
}
