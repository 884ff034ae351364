import type { Translate } from "@core/i18n/use-translation";
import { isLightLevel } from "./catalogues";
import { defaultsForGoals } from "./goals";
import type { OnboardingData, StepKey } from "./wizard-data";
import { fillTemplate } from "@core/i18n/fill-template";

export interface SummaryRow {
  key: string;
  value: string;
  step: StepKey;
}

export interface SummaryGroup {
  key: "you" | "care" | "places" | "household";
  rows: SummaryRow[];
}

function roomsText(data: OnboardingData, t: Translate): string {
  const indoor = data.indoorZones.map((key) => {
    const light = data.lightByZone[key];
    const name = t(`zones.${key}`, key);
    return isLightLevel(light) ? `${name} (${t(`light.${light}.label`).toLowerCase()})` : name;
  });
  const outdoor = data.outdoorZones.map((key) => t(`zones.${key}`, key));
  const all = [...indoor, ...outdoor];
  return all.length > 0 ? all.join(", ") : t("summary.noneYet");
}

const row = (key: string, step: StepKey, value: string): SummaryRow => ({ key, step, value });

/** Each indoor room with a window facing, as "Room: Compass word"; empty when none has one. */
function facingsText(data: OnboardingData, t: Translate): string {
  return data.indoorZones
    .filter((key) => data.facingByZone[key])
    .map((key) => `${t(`zones.${key}`, key)}: ${t(`facings.${data.facingByZone[key]}`)}`)
    .join(", ");
}

function remindersText(data: OnboardingData, t: Translate): string {
  const channels = [
    data.pushEnabled ? t("household.push.label") : null,
    data.emailEnabled ? t("household.email.label") : null,
  ].filter((channel): channel is string => channel !== null);
  if (channels.length === 0) return t("summary.remindersOff");
  return fillTemplate(t("summary.remindersFrom"), {
    channels: channels.join(" + "),
    time: data.deliveryTime,
  });
}

/** The answers as the summary lists them, each row naming the step that changes it. */
export function summaryGroups(data: OnboardingData, t: Translate): SummaryGroup[] {
  const tier = data.interfaceTier ?? defaultsForGoals(data.goals).interfaceTier;
  const location = data.location.trim();
  const onOff = (on: boolean) => t(on ? "common.on" : "common.off");
  const facings = facingsText(data, t);
  return [
    {
      key: "you",
      rows: [
        {
          key: "intention",
          step: "intention",
          value:
            data.goals.length > 0
              ? data.goals.map((goal) => t(`intention.goals.${goal}.label`)).join(", ")
              : t("summary.noneChosen"),
        },
        { key: "tier", step: "growth", value: t(`tiers.${tier}.label`) },
      ],
    },
    {
      key: "care",
      rows: [
        { key: "growth", step: "growth", value: t(`intents.${data.growthIntent}.label`) },
        {
          key: "place",
          step: "place",
          value: location ? `${location} · ${t(`place.${data.units}`)}` : t("summary.notSet"),
        },
        // Without a place the units chosen have no row of their own to be seen in.
        ...(location ? [] : [row("units", "place", t(`place.${data.units}`))]),
        { key: "weather", step: "place", value: onOff(data.weatherEnabled) },
        { key: "seasonal", step: "place", value: onOff(data.seasonalCareEnabled) },
      ],
    },
    {
      key: "places",
      rows: [
        { key: "rooms", step: "rooms", value: roomsText(data, t) },
        ...(facings ? [row("facings", "rooms", facings)] : []),
        ...(data.outdoorZones.length > 0 && data.weatherEnabled
          ? [row("rainAutoWater", "rooms", onOff(data.rainAutoWaterEnabled))]
          : []),
      ],
    },
    {
      key: "household",
      rows: [
        {
          key: "pets",
          step: "household",
          value: t(data.hasPets === false ? "summary.noPets" : "summary.toxicityOn"),
        },
        { key: "naming", step: "household", value: t(`naming.${data.namingStyle}.label`) },
        { key: "reminders", step: "household", value: remindersText(data, t) },
      ],
    },
  ];
}
