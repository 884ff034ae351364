export type CalibrateErrorCode = "not_signed_in" | "network" | "server" | "unknown";

const byStatus = (status: number): CalibrateErrorCode => {
  if (status === 401) return "not_signed_in";
  if (status >= 500) return "server";
  return "unknown";
};

function isNetworkFailure(failure: unknown): boolean {
  if (failure instanceof TypeError) return true;
  const name = (failure as { name?: unknown } | null)?.name;
  return name === "NetworkError" || name === "OfflineError";
}

/** Why a recalibration failed, in the four words the page explains. */
export function classifyCalibrateError(failure: unknown): CalibrateErrorCode {
  if (isNetworkFailure(failure)) return "network";
  const status = (failure as { status?: unknown } | null)?.status;
  if (typeof status === "number" && Number.isInteger(status)) return byStatus(status);
  const message =
    failure instanceof Error
      ? failure.message
      : typeof failure === "string"
        ? failure
        : typeof (failure as { message?: unknown } | null)?.message === "string"
          ? (failure as { message: string }).message
          : "";
  if (message.startsWith("Unauthorized") || message.startsWith("Missing Authorization"))
    return "not_signed_in";
  const statusInText = /calibrate-specimen\D*(\d{3})\b/.exec(message);
  if (statusInText) return byStatus(Number(statusInText[1]));
  if (
    message.startsWith("Specimen not found") ||
    message.startsWith("Forbidden") ||
    message.startsWith("plant_id is required")
  )
    return "unknown";
  return "server";
}
