import { useQueryClient } from "@tanstack/react-query";
import { useCallback, useEffect, useRef, useState } from "react";
import { useLocation, useNavigate, useNavigationType } from "react-router";
import { secureStorage, type SessionStore } from "@core/data/secure-storage";
import { qk } from "@core/data/query-keys";
import { unitsForLang } from "@core/i18n/units";
import { useTranslation } from "@core/i18n/use-translation";
import { DRAFT_SAVE_DELAY_MS, ignoringFailure, readDraft, serializeDraft } from "./draft";
import { onboardingDeferralKey, onboardingDraftKey } from "./storage-keys";
import { firstRouteForGoals } from "./goals";
import { saveFailureKey, saveOnboarding } from "./save-onboarding";
import {
  applyUpdate,
  initialOnboardingData,
  skipStep,
  TOTAL_STEPS,
  type DataUpdate,
  type OnboardingData,
  type StepKey,
} from "./wizard-data";
import { entryDepth, entryState, LEAVE_WAIT_MS, poppedTo } from "./wizard-history";
import { forgetWizard, recallWizard, rememberWizard, type WizardSnapshot } from "./wizard-memory";

export interface OnboardingWizard {
  /** False until the page-memory copy or the stored draft has been read. */
  ready: boolean;
  step: number;
  data: OnboardingData;
  /** The step was opened from the summary: Continue and Back both go straight back there. */
  returnsToSummary: boolean;
  saving: boolean;
  /** The dictionary key of the last save's failure. */
  saveError: string | null;
  update(update: DataUpdate): void;
  next(): void;
  back(): void;
  jump(step: number): void;
  skip(key: StepKey): void;
  finishLater(): void;
  save(): void;
}

export interface WizardOptions {
  store?: SessionStore;
  save?: typeof saveOnboarding;
}

export function useOnboardingWizard(
  userId: string,
  { store = secureStorage, save = saveOnboarding }: WizardOptions = {},
): OnboardingWizard {
  const { lang } = useTranslation("onboarding");
  const navigate = useNavigate();
  const location = useLocation();
  const navigationType = useNavigationType();
  const queryClient = useQueryClient();
  const [snapshot, setSnapshot] = useState<WizardSnapshot | null>(() => recallWizard(userId));
  const [saving, setSaving] = useState(false);
  const [saveError, setSaveError] = useState<string | null>(null);

  const latest = useRef(snapshot);
  latest.current = snapshot;
  const here = useRef("");
  here.current = `${location.pathname}${location.search}`;
  const savingNow = useRef(false);
  const leaving = useRef(false);
  const onLeavePop = useRef<(() => void) | null>(null);
  // The state as it was read: it is already stored, so it is not written back.
  const loaded = useRef(snapshot);

  useEffect(() => {
    if (latest.current) return;
    let live = true;
    const depth = entryDepth(location.state) ?? 0;
    void readDraft(store, userId).then((draft) => {
      if (!live) return;
      const initial = initialOnboardingData(lang);
      const read: WizardSnapshot = {
        step: draft ? draft.index + 1 : 1,
        previousStep: null,
        data: draft ? { ...initial, ...draft.data } : initial,
        depth,
      };
      loaded.current = read;
      setSnapshot(read);
    });
    return () => {
      live = false;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps -- read once per user; the route remounts the wizard for another user
  }, [userId]);

  useEffect(() => {
    if (snapshot && !leaving.current) rememberWizard(userId, snapshot);
  }, [userId, snapshot]);

  const step = snapshot?.step;
  const data = snapshot?.data;
  useEffect(() => {
    if (step === undefined || !data || saving || leaving.current) return;
    const first = loaded.current;
    if (first && first.step === step && first.data === data) return;
    const timer = window.setTimeout(() => {
      void ignoringFailure(() =>
        store.setItem(onboardingDraftKey(userId), serializeDraft(step - 1, data)),
      );
    }, DRAFT_SAVE_DELAY_MS);
    return () => window.clearTimeout(timer);
  }, [step, data, saving, store, userId]);

  // The answers follow the interface language when it changes under the wizard.
  const shownLang = useRef(lang);
  useEffect(() => {
    if (shownLang.current === lang) return;
    shownLang.current = lang;
    setSnapshot(
      (current) =>
        current && {
          ...current,
          data: { ...current.data, language: lang, units: unitsForLang(lang) },
        },
    );
  }, [lang]);

  // A browser back or forward to one of the wizard's entries moves it there.
  const seenKey = useRef(location.key);
  useEffect(() => {
    if (seenKey.current === location.key) return;
    seenKey.current = location.key;
    if (navigationType !== "POP") return;
    if (leaving.current) {
      onLeavePop.current?.();
      return;
    }
    const current = latest.current;
    if (!current) return;
    const landed = poppedTo(location.state, current);
    if (!landed) return;
    if (savingNow.current) {
      void navigate(here.current, { state: entryState(current.step, current.depth) });
      return;
    }
    setSnapshot({ ...current, step: landed.step, previousStep: current.step, depth: landed.depth });
  }, [location.key, location.state, navigationType, navigate]);

  const moveForward = useCallback(
    (target: number) => {
      const current = latest.current;
      if (!current || savingNow.current) return;
      setSnapshot(
        (now) => now && { ...now, step: target, previousStep: now.step, depth: current.depth + 1 },
      );
      void (async () => {
        await navigate(here.current, {
          replace: true,
          state: entryState(current.step, current.depth),
        });
        await navigate(here.current, { state: entryState(target, current.depth + 1) });
      })();
    },
    [navigate],
  );

  const returnsToSummary =
    snapshot !== null && snapshot.previousStep === TOTAL_STEPS && snapshot.step < TOTAL_STEPS;

  const next = useCallback(() => {
    const current = latest.current;
    if (!current) return;
    moveForward(returnsToSummary ? TOTAL_STEPS : Math.min(TOTAL_STEPS, current.step + 1));
  }, [moveForward, returnsToSummary]);

  const back = useCallback(() => {
    const current = latest.current;
    if (!current || savingNow.current) return;
    if (current.depth > 0) {
      void navigate(-1);
      return;
    }
    const target = returnsToSummary ? TOTAL_STEPS : Math.max(1, current.step - 1);
    setSnapshot({ ...current, step: target, previousStep: current.step });
  }, [navigate, returnsToSummary]);

  const update = useCallback((change: DataUpdate) => {
    setSnapshot((current) => current && { ...current, data: applyUpdate(current.data, change) });
  }, []);

  const skip = useCallback(
    (key: StepKey) => {
      update((current) => skipStep(current, key));
      next();
    },
    [update, next],
  );

  const leave = useCallback(
    async (target: string) => {
      leaving.current = true;
      forgetWizard();
      const depth = latest.current?.depth ?? 0;
      if (depth > 0) {
        // Unwinds the wizard's own entries, so browser back does not land inside it again.
        await new Promise<void>((resolve) => {
          const timer = window.setTimeout(resolve, LEAVE_WAIT_MS);
          onLeavePop.current = () => {
            window.clearTimeout(timer);
            resolve();
          };
          void navigate(-depth);
        });
      }
      await navigate(target, { replace: true });
    },
    [navigate],
  );

  const finishLater = useCallback(() => {
    const current = latest.current;
    if (!current || savingNow.current || leaving.current) return;
    void (async () => {
      await ignoringFailure(() =>
        store.setItem(onboardingDraftKey(userId), serializeDraft(current.step - 1, current.data)),
      );
      await ignoringFailure(() => store.setItem(onboardingDeferralKey(userId), "1"));
      await leave("/sanctuary");
    })();
  }, [leave, store, userId]);

  const runSave = useCallback(() => {
    const current = latest.current;
    if (!current || savingNow.current || leaving.current) return;
    savingNow.current = true;
    setSaving(true);
    setSaveError(null);
    void (async () => {
      try {
        await save(userId, current.data);
      } catch (failure) {
        savingNow.current = false;
        setSaving(false);
        setSaveError(saveFailureKey(failure));
        return;
      }
      leaving.current = true;
      await ignoringFailure(() => store.removeItem(onboardingDraftKey(userId)));
      await ignoringFailure(() => store.removeItem(onboardingDeferralKey(userId)));
      for (const key of [qk.profile(userId), qk.userSettings(userId), qk.locations(userId)]) {
        void queryClient.invalidateQueries({ queryKey: key });
      }
      await leave(firstRouteForGoals(current.data.goals));
    })();
  }, [leave, queryClient, save, store, userId]);

  return {
    ready: snapshot !== null,
    step: snapshot?.step ?? 1,
    data: snapshot?.data ?? initialOnboardingData(lang),
    returnsToSummary,
    saving,
    saveError,
    update,
    next,
    back,
    jump: moveForward,
    skip,
    finishLater,
    save: runSave,
  };
}
