// Stands in for the backend client at the page's edge: it records what the
// data layer asks the backend for and answers as each test scripts it.
import type { BackendClient, SignedObject } from "@core/data/backend-client";

type FunctionAnswer = { data: unknown; error: unknown };
type ObjectsAnswer = { data: readonly SignedObject[] | null; error: unknown };

export interface FakeBackend {
  client: BackendClient;
  invocations: { name: string; body: Record<string, unknown> }[];
  objectSignings: { bucket: string; paths: string[]; expiresIn: number }[];
  userReads: number;
}

export interface FakeBackendAnswers {
  invoke?: (name: string, body: Record<string, unknown>) => Promise<FunctionAnswer>;
  createSignedUrls?: (paths: string[]) => Promise<ObjectsAnswer>;
  getUser?: () => Promise<unknown>;
}

/** Signs every address it is given, as the signing function does for the owner's photos. */
export function signEverything(_: string, body: Record<string, unknown>): Promise<FunctionAnswer> {
  const urls = body.urls as string[];
  const signed = Object.fromEntries(urls.map((url) => [url, `${url}?token=signed`]));
  return Promise.resolve({ data: { signed }, error: null });
}

/** A function failure as the client reports one: the HTTP response rides along as context. */
export function httpFailure(status: number): FunctionAnswer {
  return {
    data: null,
    error: Object.assign(new Error("Edge Function returned a non-2xx status code"), {
      context: new Response(null, { status }),
    }),
  };
}

export function fakeBackend(answers: FakeBackendAnswers = {}): FakeBackend {
  const fake: FakeBackend = {
    invocations: [],
    objectSignings: [],
    userReads: 0,
    client: {
      functions: {
        invoke(name, { body }) {
          fake.invocations.push({ name, body });
          return (answers.invoke ?? signEverything)(name, body);
        },
      },
      storage: {
        from(bucket) {
          return {
            createSignedUrls(paths, expiresIn) {
              fake.objectSignings.push({ bucket, paths, expiresIn });
              return answers.createSignedUrls
                ? answers.createSignedUrls(paths)
                : Promise.resolve({
                    data: paths.map((path) => ({ path, signedUrl: `signed:${path}`, error: null })),
                    error: null,
                  });
            },
          };
        },
      },
      auth: {
        getUser() {
          fake.userReads += 1;
          return answers.getUser ? answers.getUser() : Promise.resolve({ data: { user: null } });
        },
      },
    },
  };
  return fake;
}
