// Sharing a text and a link: by the system's share sheet where there is one
// (a phone's), or else copied. What came of it: "shared", "copied",
// "notCopied", or null when the player closed the share sheet.
export async function shareOrCopy(text, url) {
  try {
    if (navigator.share) {
      await navigator.share({ text, url });
      return "shared";
    }
    await navigator.clipboard.writeText(`${text}\n${url}`);
    return "copied";
  } catch (error) {
    return error?.name === "AbortError" ? null : "notCopied";
  }
}
