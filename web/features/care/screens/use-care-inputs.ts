// What the care screen derives from: the collection's tasks over two weeks, the tier's horizon,
// the seasonal-care switch and the rooms the plants stand in.
import { useMemo } from "react";
import { asInterfaceTier, profileQueryOptions } from "@features/account";
import { useAuth } from "@features/auth";
import { useSanctuary } from "@features/plants";
import { useQuery } from "@core/data/use-query";
import { useTranslation } from "@core/i18n/use-translation";
import { useCareLedger, useCareSnoozes } from "../data/care-reads";
import { useCareCollection } from "../data/use-care-collection";
import type { CareHorizon } from "../engine/buckets";
import { CARE_WORDS, type CareWords } from "../engine/words";
import { careHorizonOf } from "./care-horizon";
import { roomKeyOf, type RoomOf } from "./rooms";

/** The screen looks two weeks ahead. */
export const CARE_WINDOW_DAYS = 14;

/** The engine's words in the page's language. */
function useCareWords(): CareWords {
  const { t } = useTranslation("sanctuary");
  return useMemo(() => {
    const group = <T extends Record<string, string>>(prefix: string, english: T): T =>
      Object.fromEntries(Object.keys(english).map((key) => [key, t(`care.${prefix}.${key}`)])) as T;
    return { task: group("task", CARE_WORDS.task), due: group("due", CARE_WORDS.due) };
  }, [t]);
}

export function useCareInputs() {
  const collection = useCareCollection(useCareWords(), CARE_WINDOW_DAYS);
  const sanctuary = useSanctuary();
  const profile = useQuery(profileQueryOptions(useAuth().user?.id)).data;
  // When the ledger and the snoozes last changed: rows hidden on this visit are let go then.
  const ledgerUpdatedAt = useCareLedger().dataUpdatedAt;
  const snoozesUpdatedAt = useCareSnoozes().dataUpdatedAt;
  const tier = asInterfaceTier(profile?.interfaceTier);
  const specimens = sanctuary.data;

  const rooms = useMemo(() => {
    const keys = new Map((specimens ?? []).map((each) => [each.id, roomKeyOf(each.location)]));
    const roomOf: RoomOf = (plantId) => keys.get(plantId) ?? roomKeyOf(null);
    return { roomOf, allRooms: [...new Set(keys.values())] };
  }, [specimens]);

  return {
    ...collection,
    ...rooms,
    sanctuary,
    /** The collection, undefined until it has loaded once. */
    loadedSpecimens: specimens,
    ledgerUpdatedAt,
    snoozesUpdatedAt,
    seasonalCare: profile?.seasonalCare ?? false,
    horizon: careHorizonOf(tier) satisfies CareHorizon,
    curator: tier === "curator",
  };
}
