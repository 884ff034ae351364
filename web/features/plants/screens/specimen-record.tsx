import { useEffect, useMemo, useState } from "react";
import { useNavigate, useSearchParams } from "react-router";
import {
  buildSpecimenTabs,
  nowSummaryLine,
  shadowForesight,
  specimenTabOf,
  useDigitalShadow,
  useShadowText,
  type SpecimenTab,
} from "@features/shadow";
import type { Specimen } from "../model/specimen";
import { ArchivedBanner } from "./archived-banner";
import {
  ArchiveSpecimenDialog,
  type ArchiveDialogOutcome,
} from "./dialogs/archive-specimen-dialog";
import { DeleteSpecimenDialog } from "./dialogs/delete-specimen-dialog";
import { EditSpecimenDialog } from "./dialogs/edit-specimen-dialog";
import { SpecimenHeader } from "./specimen-header";
import { SpecimenAboutTab } from "./specimen-about-tab";
import { SpecimenTelemetrySlot } from "./specimen-card-slots";
import { SpecimenHydrateRequest } from "./specimen-care-slot";
import { SpecimenJournalTab } from "./specimen-journal-tab";
import { specimenDisplayName } from "./specimen-name";
import { SpecimenNowTab } from "./specimen-now-tab";
import { SpecimenShadowTab } from "./specimen-shadow-tab";
import { SpecimenTabs } from "./specimen-tabs";
import { useArchiveWithUndo } from "./use-archive-with-undo";
import { useSpecimenCareView } from "./use-specimen-care-view";
import { useSpecimensText } from "./use-specimens-text";

type OpenDialog = "edit" | "archive" | "delete" | null;

const COLLECTION = "/sanctuary";
const HYDRATE_INTENT = "hydrate";

/** The record of one plant, section by section; an archived one is read-only. */
export function SpecimenRecord({ specimen }: { specimen: Specimen }) {
  const { text } = useSpecimensText();
  const navigate = useNavigate();
  const archiveWithUndo = useArchiveWithUndo();
  const [dialog, setDialog] = useState<OpenDialog>(null);
  const archived = specimen.archived_at !== null;
  const named = { id: specimen.id, name: specimenDisplayName(specimen, text("page.fallbackName")) };
  const leave = () => void navigate(COLLECTION, { replace: true });
  const shadowText = useShadowText();
  const shadow = useDigitalShadow(specimen.id);
  // The page's "now" moves when the model's answer does, not on every render.
  const [nowMs, setNowMs] = useState(Date.now);
  useEffect(() => setNowMs(Date.now()), [shadow.dataUpdatedAt]);
  const care = useSpecimenCareView(specimen, nowMs);
  const foresight = useMemo(() => shadowForesight(shadow.data?.state ?? null), [shadow.data]);

  const [params, setParams] = useSearchParams();
  // Sensors arrive with the telemetry cards; until a plant has a source there is no Trends tab.
  const tabs = buildSpecimenTabs({ hasTelemetry: false });
  const tab = specimenTabOf(params.get("tab"), tabs);
  const selectTab = (next: SpecimenTab) =>
    setParams(
      (current) => {
        const updated = new URLSearchParams(current);
        updated.set("tab", next);
        return updated;
      },
      { replace: true },
    );
  // `?hydrate=1` asks for the hydrate dialog once: the request is kept, the address let go.
  const [hydrateRequested, setHydrateRequested] = useState(
    () => params.get(HYDRATE_INTENT) === "1" && !archived,
  );
  useEffect(() => {
    if (!params.has(HYDRATE_INTENT)) return;
    setParams(
      (current) => {
        const updated = new URLSearchParams(current);
        updated.delete(HYDRATE_INTENT);
        return updated;
      },
      { replace: true },
    );
  }, [params, setParams]);
  const hydrateNow = () => setHydrateRequested(true);

  function archiveClosed(outcome: ArchiveDialogOutcome | null) {
    setDialog(null);
    if (outcome === "archive") void archiveWithUndo(named, leave);
    if (outcome === "deleted") leave();
  }

  return (
    <article className="specimen-page" aria-labelledby="specimen-title">
      {archived && (
        <ArchivedBanner
          specimen={specimen}
          name={named.name}
          onDelete={() => setDialog("delete")}
        />
      )}
      <SpecimenHeader
        specimen={specimen}
        name={named.name}
        titleId="specimen-title"
        readOnly={archived}
        onEdit={() => setDialog("edit")}
        onArchive={() => setDialog("archive")}
      />
      <p className="specimen-page__summary">
        {nowSummaryLine(
          {
            archived,
            due: care.actions.due,
            dueDates: care.actions.dueDates,
            heldUntil: care.actions.heldUntil,
            nowMs,
          },
          shadowText,
        )}
      </p>
      <SpecimenTabs tabs={tabs} current={tab} onSelect={selectTab}>
        {tab === "now" && (
          <SpecimenNowTab
            specimen={specimen}
            shadow={shadow.data}
            foresight={foresight}
            care={care}
            nowMs={nowMs}
            onCorrectSpecies={() => setDialog("edit")}
          />
        )}
        {tab === "shadow" && (
          <SpecimenShadowTab
            specimen={specimen}
            name={named.name}
            shadow={shadow.data}
            loading={shadow.isPending && !shadow.isError}
            failed={shadow.isError && !shadow.data}
            lastWateredAt={care.lastWateredAt}
            onHydrate={hydrateNow}
          />
        )}
        {tab === "trends" && <SpecimenTelemetrySlot specimen={specimen} />}
        {tab === "journal" && <SpecimenJournalTab specimen={specimen} care={care} />}
        {tab === "about" && <SpecimenAboutTab specimen={specimen} nowMs={nowMs} />}
      </SpecimenTabs>
      {hydrateRequested && !archived && (
        <SpecimenHydrateRequest specimen={specimen} onClosed={() => setHydrateRequested(false)} />
      )}
      {dialog === "edit" && (
        <EditSpecimenDialog specimen={specimen} onClosed={() => setDialog(null)} />
      )}
      {dialog === "archive" && <ArchiveSpecimenDialog specimen={named} onClosed={archiveClosed} />}
      {dialog === "delete" && (
        <DeleteSpecimenDialog
          specimen={named}
          onClosed={(deleted) => {
            setDialog(null);
            if (deleted) leave();
          }}
        />
      )}
    </article>
  );
}
