import { act, cleanup, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Lang } from "@core/i18n/langs";
import { LocaleProvider } from "@core/i18n/locale-provider";
import type { KeyValueStore } from "@core/i18n/locale-store";
import { usePlantWords } from "@core/i18n/plant-words";
import { useTranslation } from "@core/i18n/use-translation";

function Texts() {
  const auth = useTranslation("auth");
  const marketing = useTranslation("marketing");
  const { relative } = usePlantWords();
  return (
    <>
      <p data-testid="lang">{auth.lang}</p>
      <p data-testid="auth">{auth.t("signIn.submit")}</p>
      <p data-testid="dict">{String((auth.dict.signIn as Record<string, string>).google)}</p>
      <p data-testid="marketing">{marketing.t("verifyEmail.backToSignIn")}</p>
      <p data-testid="relative">{relative.today}</p>
      <p data-testid="langs">{auth.langs.join(",")}</p>
      <button onClick={() => auth.setLang("de")}>Deutsch</button>
    </>
  );
}

const shown = (id: string) => screen.getByTestId(id).textContent;

/** A session-like store: asynchronous, and its read answers when the test says so. */
function deferredStore(saved: string | null) {
  const writes: [string, string][] = [];
  let answer: (value: string | null) => void = () => undefined;
  const store: KeyValueStore = {
    getItem: vi.fn(
      () =>
        new Promise<string | null>((resolve) => {
          answer = resolve;
        }),
    ),
    setItem: vi.fn(async (key: string, value: string) => {
      writes.push([key, value]);
    }),
  };
  return { store, writes, answerRead: () => answer(saved) };
}

beforeEach(() => localStorage.clear());
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe("LocaleProvider", () => {
  it("starts in English and shows only English as a choice", () => {
    render(
      <LocaleProvider>
        <Texts />
      </LocaleProvider>,
    );
    expect(shown("lang")).toBe("en");
    expect(shown("auth")).toBe("Sign in");
    expect(shown("relative")).toBe("today");
    expect(shown("langs")).toBe("en");
  });

  it("shows English until a language's tables arrive, then the translation", async () => {
    render(
      <LocaleProvider initialLang={"fr" satisfies Lang}>
        <Texts />
      </LocaleProvider>,
    );
    expect(shown("lang")).toBe("fr");
    expect(shown("auth")).toBe("Sign in");
    await waitFor(() => expect(shown("auth")).toBe("Se connecter"));
    expect(shown("dict")).toBe("Continuer avec Google");
    expect(shown("relative")).toBe("aujourd’hui");
    // French has no marketing table.
    expect(shown("marketing")).toBe("Back to sign in");
  });

  it("switches at once and saves the choice under fh.locale", async () => {
    render(
      <LocaleProvider>
        <Texts />
      </LocaleProvider>,
    );
    act(() => screen.getByRole("button", { name: "Deutsch" }).click());
    expect(shown("lang")).toBe("de");
    expect(localStorage.getItem("fh.locale")).toBe("de");
    await waitFor(() => expect(shown("auth")).toBe("Anmelden"));
  });

  it("still switches when storage refuses the write", async () => {
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("full", "QuotaExceededError");
    });
    render(
      <LocaleProvider>
        <Texts />
      </LocaleProvider>,
    );
    act(() => screen.getByRole("button", { name: "Deutsch" }).click());
    await waitFor(() => expect(shown("auth")).toBe("Anmelden"));
  });

  it.each<[string, string | null, string]>([
    ["a saved language that is not offered", "de", "en"],
    ["a saved region tag", "en-GB", "en"],
    ["a saved English", "en", "en"],
    ["nothing saved", null, "en"],
  ])("with %s reads as %s", async (_, saved, lang) => {
    const { store, answerRead } = deferredStore(saved);
    render(
      <LocaleProvider storage={store}>
        <Texts />
      </LocaleProvider>,
    );
    await act(async () => answerRead());
    expect(store.getItem).toHaveBeenCalledExactlyOnceWith("fh.locale");
    expect(shown("lang")).toBe(lang);
  });

  it("stays in English when storage cannot be read", async () => {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new DOMException("denied", "SecurityError");
    });
    render(
      <LocaleProvider>
        <Texts />
      </LocaleProvider>,
    );
    await act(async () => undefined);
    expect(shown("lang")).toBe("en");
  });

  it("does not let a late saved value undo a choice made meanwhile", async () => {
    const { store, writes, answerRead } = deferredStore("en");
    render(
      <LocaleProvider storage={store}>
        <Texts />
      </LocaleProvider>,
    );
    act(() => screen.getByRole("button", { name: "Deutsch" }).click());
    await act(async () => answerRead());
    expect(shown("lang")).toBe("de");
    expect(writes).toEqual([["fh.locale", "de"]]);
  });

  it("does not read the saved value when given a language", () => {
    const { store } = deferredStore("en");
    render(
      <LocaleProvider storage={store} initialLang="en">
        <Texts />
      </LocaleProvider>,
    );
    expect(store.getItem).not.toHaveBeenCalled();
  });
});

describe("useTranslation outside a provider", () => {
  it("reads English", () => {
    render(<Texts />);
    expect(shown("lang")).toBe("en");
    expect(shown("auth")).toBe("Sign in");
  });
});
