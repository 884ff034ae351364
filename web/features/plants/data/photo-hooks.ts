import { useAuth } from "@features/auth";
import { qk } from "@core/data/query-keys";
import { useMutation, useQueryClient } from "@core/data/use-query";
import { requireAccessToken } from "@core/data/current-session";
import { CARE_LEDGER_PREFIX, careEventsPrefix } from "./cache-keys";
import {
  attachSpecimenPhoto,
  deleteSpecimenPhoto,
  type AddSpecimenPhotoInput,
  type DeletedSpecimenPhoto,
} from "./photos";

export function useAddSpecimenPhoto() {
  const { user } = useAuth();
  const queryClient = useQueryClient();
  return useMutation<string, Error, AddSpecimenPhotoInput>({
    mutationFn: async (input) => attachSpecimenPhoto(await requireAccessToken(), input),
    onSuccess: (_url, { plantId }) =>
      Promise.all(
        [qk.plantImages(plantId), qk.specimen(plantId), qk.sanctuary(user?.id)].map((queryKey) =>
          queryClient.invalidateQueries({ queryKey }),
        ),
      ),
  });
}

export interface DeleteSpecimenPhotoInput {
  imageId: string;
  /** The photo's specimen, whose cached entries change with it. */
  plantId: string;
}

export function useDeleteSpecimenPhoto() {
  const { user } = useAuth();
  const queryClient = useQueryClient();
  return useMutation<DeletedSpecimenPhoto, Error, DeleteSpecimenPhotoInput>({
    mutationFn: async ({ imageId }) => deleteSpecimenPhoto(await requireAccessToken(), imageId),
    onSuccess: (_result, { plantId }) =>
      Promise.all(
        [
          qk.plantImages(plantId),
          qk.specimen(plantId),
          qk.sanctuary(user?.id),
          careEventsPrefix(plantId),
          qk.digitalShadow(plantId),
          CARE_LEDGER_PREFIX,
        ].map((queryKey) => queryClient.invalidateQueries({ queryKey })),
      ),
  });
}
