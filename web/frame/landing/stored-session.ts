/** Whether local storage holds a backend session of any project ("sb-…-auth-token"). */
export function holdsStoredSession(storage?: Storage): boolean {
  try {
    const store = storage ?? window.localStorage;
    for (let at = 0; at < store.length; at += 1) {
      const key = store.key(at);
      if (key?.startsWith("sb-") && key.includes("-auth-token")) return true;
    }
    return false;
  } catch {
    return false;
  }
}
