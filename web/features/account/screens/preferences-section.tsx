import { useMemo } from "react";
import { intentPreviewRows, useCareLoggingWords, type IntervalChange } from "@features/care";
import { useSanctuary } from "@features/plants";
import { fillTemplate } from "@core/i18n/fill-template";
import { GROWTH_INTENTS, type GrowthIntent } from "../care-intent";
import type { Profile } from "../profile/profile";
import type { ProfilePatch } from "../profile/profile-patch";
import { useHasBoundMoistureSensor, useHasOutdoorPlace } from "../use-care-surroundings";
import { useProfile } from "../profile/use-profile";
import { ProfileLoadLine } from "./profile-load-line";
import { useWriteNow } from "./display-groups";
import { Switch } from "@core/controls";
import { ChoiceGroup, SettingRow, SettingsGroup, SwitchRow } from "./settings-ui";
import { useAccountText } from "./use-account-text";

type FlagField = {
  [K in keyof Profile]: Profile[K] extends boolean ? K : never;
}[keyof Profile];

interface CareAction {
  key: "hydrate" | "nourish" | "photo" | "rotate" | "mist";
  field: FlagField;
  column: keyof ProfilePatch;
  /** How far off the sample plant's next such care is. */
  sampleDays: number;
  /** Shown only when that reminder is on. */
  needs?: FlagField;
}

const CARE_ACTIONS: readonly CareAction[] = [
  { key: "hydrate", field: "smartWatering", column: "smart_watering_enabled", sampleDays: 2 },
  {
    key: "nourish",
    field: "smartFertilizing",
    column: "smart_fertilizing_enabled",
    sampleDays: 19,
  },
  { key: "photo", field: "smartPhotos", column: "smart_photos_enabled", sampleDays: 3 },
  {
    key: "rotate",
    field: "smartRotate",
    column: "smart_rotate_enabled",
    sampleDays: 4,
    needs: "rotateEnabled",
  },
  {
    key: "mist",
    field: "smartMist",
    column: "smart_mist_enabled",
    sampleDays: 1,
    needs: "mistEnabled",
  },
];

function CareActionsGroup({ profile }: { profile: Profile }) {
  const text = useAccountText();
  const write = useWriteNow();
  return (
    <SettingsGroup
      title={text("preferences.careActions.title")}
      hint={text("preferences.careActions.hint")}
    >
      {CARE_ACTIONS.filter((action) => !action.needs || profile[action.needs]).map((action) => {
        const onlyWhenDue = profile[action.field];
        const name = text(`preferences.careActions.${action.key}`);
        return (
          <SettingRow
            key={action.key}
            label={
              <span className={onlyWhenDue ? "care-preview care-preview--locked" : "care-preview"}>
                {name}
              </span>
            }
            hint={
              onlyWhenDue
                ? action.sampleDays === 1
                  ? text("preferences.careActions.unlocksOne")
                  : text("preferences.careActions.unlocks", { count: action.sampleDays })
                : undefined
            }
          >
            <span className="settings-hint">{text("preferences.careActions.onlyWhenDue")}</span>
            <Switch
              label={`${name}: ${text("preferences.careActions.onlyWhenDue")}`}
              checked={onlyWhenDue}
              onChange={(on) => write({ [action.column]: on })}
            />
          </SettingRow>
        );
      })}
    </SettingsGroup>
  );
}

function GrowthGroup({ profile }: { profile: Profile }) {
  const text = useAccountText();
  const write = useWriteNow();
  return (
    <SettingsGroup title={text("preferences.growth.title")}>
      <ChoiceGroup<GrowthIntent>
        label={text("preferences.growth.title")}
        value={profile.growthIntent}
        onChoose={(growth_intent) => write({ growth_intent })}
        choices={GROWTH_INTENTS.map((value) => ({
          value,
          label: text(`preferences.growth.${value}`),
          hint: text(`preferences.growth.${value}Hint`),
        }))}
      />
      <IntentPreview profile={profile} />
    </SettingsGroup>
  );
}

/** What the chosen intent does to the collection's intervals, against the species' own. */
function IntentPreview({ profile }: { profile: Profile }) {
  const text = useAccountText();
  const words = useCareLoggingWords().intentPreview;
  const specimens = useSanctuary().data;
  const { careIntent } = profile;
  const preview = useMemo(
    () => (specimens ? intentPreviewRows(specimens, careIntent, Date.now()) : null),
    [specimens, careIntent],
  );
  const days = (change: IntervalChange) => {
    if (change.from === change.to) return change.to === null ? words.unknown : String(change.to);
    return fillTemplate(words.change, {
      from: change.from ?? words.unknown,
      to: change.to ?? words.unknown,
    });
  };
  if (!preview || preview.rows.length === 0)
    return (
      <SettingRow
        label={text("preferences.growth.preview")}
        hint={text("preferences.growth.empty")}
      />
    );
  return (
    <div className="intent-preview">
      <SettingRow label={text("preferences.growth.preview")} />
      <ul className="intent-preview__rows" style={{ listStyle: "none", margin: 0, padding: 0 }}>
        {preview.rows.map((row) => (
          <li key={row.id}>
            <SettingRow
              label={row.name ?? ""}
              hint={!row.changed && row.override ? words[row.override] : undefined}
            >
              <span className="settings-hint">
                {`${words.water} ${days(row.water)} · ${words.feed} ${days(row.feed)} · ${words.photo} ${days(row.photo)}`}
              </span>
            </SettingRow>
          </li>
        ))}
      </ul>
      {preview.more > 0 && (
        <p className="settings-hint">{fillTemplate(words.more, { count: preview.more })}</p>
      )}
    </div>
  );
}

function IntelligenceGroup({ profile }: { profile: Profile }) {
  const text = useAccountText();
  const write = useWriteNow();
  const outdoor = useHasOutdoorPlace();
  const moistureSensor = useHasBoundMoistureSensor();
  const row = (key: string, checked: boolean, column: keyof ProfilePatch, disabled = false) => (
    <SwitchRow
      key={key}
      label={text(`preferences.intelligence.${key}`)}
      hint={text(`preferences.intelligence.${key}Hint`)}
      checked={checked}
      disabled={disabled}
      onChange={(on) => write({ [column]: on })}
    />
  );
  return (
    <SettingsGroup title={text("preferences.intelligence.title")}>
      {row("weather", profile.weatherEnabled, "weather_enabled")}
      {outdoor.data === true &&
        row(
          "rainAutoWater",
          profile.rainAutoWater,
          "rain_auto_water_enabled",
          !profile.weatherEnabled,
        )}
      {moistureSensor.data === true &&
        row("sensorAutoWater", profile.sensorAutoWater, "sensor_auto_water_enabled")}
      {row("rotate", profile.rotateEnabled, "rotate_enabled")}
      {row("mist", profile.mistEnabled, "mist_enabled")}
      {row("seasonal", profile.seasonalCare, "seasonal_care_enabled")}
      {row("propagation", profile.propagationEnabled, "propagation_enabled")}
      {row("pets", profile.hasPets, "has_pets")}
    </SettingsGroup>
  );
}

export function PreferencesSection() {
  const profile = useProfile();
  if (!profile.data) return <ProfileLoadLine profile={profile} section="preferences" />;
  return (
    <div className="settings-section">
      <CareActionsGroup profile={profile.data} />
      <GrowthGroup profile={profile.data} />
      <IntelligenceGroup profile={profile.data} />
    </div>
  );
}
