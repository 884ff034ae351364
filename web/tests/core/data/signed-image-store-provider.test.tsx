import { act, cleanup, render, screen, waitFor } from "@testing-library/react";
import { useCallback, useSyncExternalStore } from "react";
import { afterEach, describe, expect, it } from "vitest";
import type { SignedImageStore } from "@core/data/signed-image-store";
import {
  SignedImageStoreProvider,
  useSignedImageStore,
  useSitterImageStore,
} from "@core/data/signed-image-store-provider";
import { fakeBackend } from "../../support/fake-backend-client";

const ALICE = "4f1c2a9e-0d3b-4c57-9e1a-2b6f7c8d9e0f";
const BOB = "9a8b7c6d-0000-4111-8222-333344445555";
const BASE = "https://api.fernholt.test/storage/v1/object/public/plant-images";
const ALICE_FERN = `${BASE}/${ALICE}/fern.jpg`;
const BOB_FICUS = `${BASE}/${BOB}/ficus.jpg`;

function Photo({ store, url }: { store: SignedImageStore; url: string }) {
  const subscribe = useCallback(
    (listener: () => void) => store.subscribe(url, listener),
    [store, url],
  );
  const snapshot = useSyncExternalStore(subscribe, () => store.get(url));
  return <img alt={url} src={snapshot.uri ?? undefined} />;
}

function OwnPhotos() {
  const store = useSignedImageStore();
  return (
    <>
      <Photo store={store} url={ALICE_FERN} />
      <Photo store={store} url={BOB_FICUS} />
    </>
  );
}

function SharedPhoto({ guardian, url }: { guardian: string; url: string }) {
  return <Photo store={useSitterImageStore(guardian)} url={url} />;
}

const shown = (url: string) => screen.getByAltText(url).getAttribute("src");

afterEach(cleanup);

describe("SignedImageStoreProvider", () => {
  it("signs the signed-in user's photos and, after a change of user, never shows them again", async () => {
    const backend = fakeBackend();
    const loadClient = () => Promise.resolve(backend.client);
    const page = (userId: string | null) => (
      <SignedImageStoreProvider userId={userId} loadClient={loadClient}>
        <OwnPhotos />
      </SignedImageStoreProvider>
    );
    const { rerender } = render(page(ALICE));
    await waitFor(() => expect(shown(ALICE_FERN)).toBe(`${ALICE_FERN}?token=signed`));
    expect(shown(BOB_FICUS)).toBe(BOB_FICUS);

    act(() => rerender(page(BOB)));
    expect(shown(ALICE_FERN)).toBe(ALICE_FERN);
    await waitFor(() => expect(shown(BOB_FICUS)).toBe(`${BOB_FICUS}?token=signed`));
    expect(shown(ALICE_FERN)).toBe(ALICE_FERN);

    act(() => rerender(page(null)));
    expect([shown(ALICE_FERN), shown(BOB_FICUS)]).toEqual([ALICE_FERN, BOB_FICUS]);
    expect(backend.invocations.map((call) => call.body.urls)).toEqual([[ALICE_FERN], [BOB_FICUS]]);
  });

  it("signs a guardian's photos for a sitter through the storage interface", async () => {
    const backend = fakeBackend();
    render(
      <SignedImageStoreProvider userId={BOB} loadClient={() => Promise.resolve(backend.client)}>
        <SharedPhoto guardian={ALICE} url={ALICE_FERN} />
      </SignedImageStoreProvider>,
    );
    await waitFor(() => expect(shown(ALICE_FERN)).toBe(`signed:${ALICE}/fern.jpg`));
    expect(backend.objectSignings).toEqual([
      { bucket: "plant-images", paths: [`${ALICE}/fern.jpg`], expiresIn: 3600 },
    ]);
    expect(backend.invocations).toEqual([]);
  });

  it("is required by the hooks", () => {
    expect(() => render(<OwnPhotos />)).toThrow("outside SignedImageStoreProvider");
  });
});
