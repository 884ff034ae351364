export class OfflineError extends Error {
  constructor() {
    super("The device is offline");
    this.name = "OfflineError";
  }
}

/** The one instance every offline failure reports. */
export const OFFLINE_ERROR = new OfflineError();

export function isOfflineError(error: unknown): error is OfflineError {
  return error instanceof OfflineError;
}
