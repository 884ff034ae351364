/**
 * Concurrent calls share the one in flight; a call made after it settled starts a new one,
 * so nobody is handed a session read from before their own call.
 */
export function singleFlight<T>(run: () => Promise<T>): () => Promise<T> {
  let inFlight: Promise<T> | null = null;
  return () => {
    if (!inFlight) {
      inFlight = run().finally(() => {
        inFlight = null;
      });
    }
    return inFlight;
  };
}
