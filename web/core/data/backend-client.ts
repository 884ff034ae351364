/** One object of a multiple-object signing reply. */
export interface SignedObject {
  path: string | null;
  signedUrl: string | null;
  error: string | null;
}

/**
 * The part of the backend client that the data layer calls. The page's one
 * client satisfies it; tests hand in small fakes.
 */
export interface BackendClient {
  functions: {
    invoke(
      name: string,
      options: { body: Record<string, unknown> },
    ): Promise<{ data: unknown; error: unknown }>;
  };
  storage: {
    from(bucket: string): {
      createSignedUrls(
        paths: string[],
        expiresIn: number,
      ): Promise<{ data: readonly SignedObject[] | null; error: unknown }>;
    };
  };
  auth: {
    getUser(): Promise<unknown>;
  };
}

/** Gives the page's client, loading it on first use. */
export type LoadBackendClient = () => Promise<BackendClient>;
