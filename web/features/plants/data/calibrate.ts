import { postFunction, replyBody } from "@core/data/function-post";

/** The model could not be asked to re-run: the reply's status and its words. */
export class CalibrateHttpError extends Error {
  readonly status: number;
  constructor(status: number, message: string) {
    super(message);
    this.name = "CalibrateHttpError";
    this.status = status;
  }
}

/** Asks the backend to re-run the model for one specimen now rather than overnight. */
export async function postCalibrateSpecimen(
  accessToken: string,
  plantId: string,
  userId: string,
  fetcher: typeof fetch = fetch,
): Promise<void> {
  const reply = await postFunction("calibrate-specimen", accessToken, { plantId, userId }, fetcher);
  if (reply.ok) return;
  const { error } = await replyBody(reply);
  throw new CalibrateHttpError(
    reply.status,
    typeof error === "string" && error !== "" ? error : `calibrate-specimen ${reply.status}`,
  );
}
