import { describe, expect, it } from "vitest";
import { returnTarget } from "../../../auth/return-target";

describe("returnTarget", () => {
  it.each<[string, ReturnType<typeof returnTarget>]>([
    ["", null],
    ["?", null],
    ["?state=abc&provider=google", null],
    ["?code=c0de-1&state=abc", { target: "fernholt://auth-callback?code=c0de-1", signedIn: true }],
    [
      "?state=s&error_description=User+cancelled&error=access_denied&code=x&extra=1",
      {
        target:
          "fernholt://auth-callback?code=x&error=access_denied&error_description=User+cancelled",
        signedIn: true,
      },
    ],
    [
      "?error=access_denied&error_description=Denied%20by%20user",
      {
        target: "fernholt://auth-callback?error=access_denied&error_description=Denied+by+user",
        signedIn: false,
      },
    ],
    [
      "?error_description=only",
      { target: "fernholt://auth-callback?error_description=only", signedIn: false },
    ],
    ["?code=a%26b%3Dc", { target: "fernholt://auth-callback?code=a%26b%3Dc", signedIn: true }],
    ["?code=", { target: "fernholt://auth-callback?code=", signedIn: true }],
  ])("%j hands on %j", (search, expected) => {
    expect(returnTarget(search)).toEqual(expected);
  });
});
