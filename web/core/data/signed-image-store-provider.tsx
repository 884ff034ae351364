import {
  createContext,
  useContext,
  useEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from "react";
import type { LoadBackendClient } from "./backend-client";
import { createSignedImageStore, type SignedImageStore } from "./signed-image-store";
import { createSignedUrlBatcher } from "./signed-url-batcher";
import { createSitterSignedUrlBatcher } from "./sitter-signed-url-batcher";
import { loadSupabaseClient } from "./supabase-client";

interface SignedImages {
  store: SignedImageStore;
  loadClient: LoadBackendClient;
}

const SignedImagesContext = createContext<SignedImages | null>(null);

interface SignedImageStoreProviderProps {
  children: ReactNode;
  /** The signed-in user's id, or nothing while signed out. */
  userId: string | null | undefined;
  /** The client loader, taken once, when the store is made: the page's own unless given. */
  loadClient?: LoadBackendClient;
}

/** The page-wide store of signed photo addresses for the signed-in user. */
export function SignedImageStoreProvider({
  children,
  userId,
  loadClient = loadSupabaseClient,
}: SignedImageStoreProviderProps) {
  const owner = useRef(userId);
  // Set while rendering, before any child reads the store: the store then
  // answers no child from the previous user's entries, not even for one render.
  owner.current = userId;
  const [store] = useState(() =>
    createSignedImageStore({
      batcher: createSignedUrlBatcher(loadClient),
      getOwnerId: () => owner.current,
    }),
  );
  const clearedFor = useRef(userId);

  // One user's signed addresses must never be shown to the next.
  useEffect(() => {
    if (userId === clearedFor.current) return;
    clearedFor.current = userId;
    store.clear();
  }, [store, userId]);

  const value = useMemo(() => ({ store, loadClient }), [store, loadClient]);
  return <SignedImagesContext value={value}>{children}</SignedImagesContext>;
}

function useSignedImages(): SignedImages {
  const images = useContext(SignedImagesContext);
  if (!images) throw new Error("signed images are read outside SignedImageStoreProvider");
  return images;
}

export function useSignedImageStore(): SignedImageStore {
  return useSignedImages().store;
}

/** A store for another guardian's photos, while looking after their collection. */
export function useSitterImageStore(ownerId: string): SignedImageStore {
  const { loadClient } = useSignedImages();
  return useMemo(
    () =>
      createSignedImageStore({
        batcher: createSitterSignedUrlBatcher(loadClient, ownerId),
        getOwnerId: () => ownerId,
      }),
    [loadClient, ownerId],
  );
}
