import type { Translation } from "@core/i18n/dictionary";
import type english from "../en/onboarding";

export default {
  pageTitle: "Kalibrierungssequenz",
  common: {
    stepOf: "Schritt {n} von {total}",
    skippedSteps: "Übersprungen: {steps}",
    continue: "Weiter",
    back: "Zurück",
    finishLater: "Später abschließen",
    skip: "Überspringen",
    skipHint: "Diesen Schritt überspringen und die Standardwerte behalten",
    on: "An",
    off: "Aus",
    suggested: "Vorgeschlagen",
    recommended: "Empfohlen",
  },
  steps: {
    intention: "Absicht",
    growth: "Wachstumspfad",
    place: "Ort",
    rooms: "Räume",
    household: "Haushalt",
    summary: "Zusammenfassung",
  },
  intention: {
    eyebrow: "Kalibrierung · Absicht",
    title: {
      lead: "Was führt dich",
      tail: "ins Sanctuary?",
    },
    intro:
      "Wähle so viele, wie du möchtest. Deine Antworten bestimmen, wie viel dir das Sanctuary zeigt.",
    goals: {
      thrive: {
        label: "Meine Pflanzen gesund halten",
        hint: "Klare Erinnerungen und eine ruhige Ansicht.",
      },
      grow: {
        label: "Sie größer werden lassen",
        hint: "Mehr Düngen und engere Kontrollen.",
      },
      collect: {
        label: "Eine Sammlung aufbauen",
        hint: "Jeder Wert, jeder Sensor und jede Abstammung.",
      },
      rescue: {
        label: "Eine kränkelnde Pflanze retten",
        hint: "Beginne mit einer Fotodiagnose.",
      },
    },
    summaryView: "Ansicht: {tier}",
    summaryGrowth: "Wachstum: {intent}",
    summaryRescue: "Erster Schritt: Fotodiagnose",
    appearance: "Darstellung",
  },
  tiers: {
    seedling: {
      label: "Sämling",
      gloss: "Neu in der Pflanzenpflege",
      preview: "Ein ruhiges Zuhause: die Pflege des Tages und ein Vitalitätsring.",
    },
    steward: {
      label: "Hüter",
      gloss: "Ein paar Pflanzen Erfahrung",
      preview: "Vitalität, wichtige Werte und die kommende Woche.",
    },
    curator: {
      label: "Kurator",
      gloss: "Erfahrene Pflanzenhalterin oder erfahrener Pflanzenhalter",
      preview: "Jeder Wert, jeder Sensor und jede Prognose.",
    },
  },
  intents: {
    promote: {
      label: "Wachstum fördern",
      hint: "Mehr Düngen und frühere Kontrollen.",
    },
    maintain: {
      label: "Erhalten",
      hint: "Der eigene Plan jeder Art.",
    },
    slow: {
      label: "Wachstum bremsen",
      hint: "Weniger Düngen; gegossen wird weiter nach Plan.",
    },
  },
  growth: {
    eyebrow: "Kalibrierung · Wachstumspfad",
    title: {
      lead: "Wie soll",
      tail: "dein Sanctuary wachsen?",
    },
    intro: "Wähle, wie viel die Oberfläche zeigt und wie deine Pflanzen wachsen sollen.",
    tierLabel: "Oberflächenstufe",
    intentLabel: "Wachstum",
  },
  place: {
    eyebrow: "Kalibrierung · Ort",
    title: {
      lead: "Wo leben",
      tail: "deine Pflanzen?",
    },
    intro: "Dein Ort bestimmt lokales Wetter, Jahreszeiten und Einheiten.",
    languageLabel: "Sprache",
    locationLabel: "Ort",
    locationPlaceholder: "Stadt, Land",
    autoDetect: "Automatisch erkennen",
    detecting: "Wird erkannt…",
    detectFailed:
      "Dein Standort konnte nicht erkannt werden. Gib ihn von Hand ein oder prüfe die Standortberechtigungen.",
    status: {
      checking: "Ort wird geprüft…",
      valid: "Ort bestätigt",
      invalid:
        "Dieser Ort ist nicht bekannt. Prüfe die Schreibweise oder nutze die automatische Erkennung.",
      unreachable:
        "Der Ort kann gerade nicht geprüft werden. Mach weiter, er wird so gespeichert, wie du ihn eingegeben hast.",
    },
    unitsLabel: "Einheiten",
    metric: "Metrisch",
    imperial: "Imperial",
    weatherLabel: "Lokales Wetter",
    seasonalLabel: "Saisonale Pflege",
    seasonalHint: {
      none: "Die Pflege folgt den Jahreszeiten, sobald dein Ort bekannt ist.",
      northern: "Nordhalbkugel: Das Wachstum verlangsamt sich von Oktober bis Februar.",
      southern: "Südhalbkugel: Das Wachstum verlangsamt sich von April bis August.",
    },
  },
  rooms: {
    eyebrow: "Kalibrierung · Räume",
    title: {
      lead: "Wo in deinem Zuhause",
      tail: "wachsen Pflanzen?",
    },
    intro:
      "Wähle die Räume und Außenbereiche mit Pflanzen. Weitere kannst du unter Orte hinzufügen.",
    indoorLabel: "Drinnen",
    outdoorLabel: "Draußen",
    rainLabel: "Bei Regen automatisch gießen",
    rainHint: "Pflanzen draußen als gegossen markieren, wenn lokaler Regen sie durchnässt.",
    lightFor: "Licht im Raum {zone}",
    facingFor: "Fensterausrichtung (optional)",
    unsureNote: "Ohne Stufe gespeichert. Lege sie später unter Orte fest.",
    incomplete:
      "Lege das Licht für jeden Innenbereich fest oder wähle Nicht sicher, um weiterzumachen.",
  },
  zones: {
    living_room: "Wohnzimmer",
    bedroom: "Schlafzimmer",
    kitchen: "Küche",
    bathroom: "Badezimmer",
    office: "Büro",
    hallway: "Flur",
    dining_room: "Esszimmer",
    balcony: "Balkon",
    garden: "Garten",
    greenhouse: "Gewächshaus",
    terrace: "Terrasse",
    patio: "Innenhof",
    front_porch: "Veranda",
  },
  light: {
    low: {
      label: "Wenig",
      detail: "Indirekt",
      hint: "<100fc",
      hintMetric: "<1.000 lux",
    },
    medium: {
      label: "Mittel",
      detail: "Hell",
      hint: "100–500",
      hintMetric: "1.000–5.000 lux",
    },
    high: {
      label: "Viel",
      detail: "Direkte Sonne",
      hint: "500+",
      hintMetric: "5.000+ lux",
    },
    mixed: {
      label: "Gemischt",
      detail: "Wechselnd",
      hint: "variabel",
      hintMetric: "variabel",
    },
    unsure: {
      label: "Nicht sicher",
      detail: "Später prüfen",
    },
  },
  facings: {
    N: "Norden",
    NE: "Nordosten",
    E: "Osten",
    SE: "Südosten",
    S: "Süden",
    SW: "Südwesten",
    W: "Westen",
    NW: "Nordwesten",
  },
  household: {
    eyebrow: "Kalibrierung · Haushalt",
    title: {
      lead: "Wer teilt",
      tail: "dein Sanctuary?",
    },
    intro: "Haustiere, Pflanzennamen und wann dich Erinnerungen erreichen.",
    petsLabel: "Leben Haustiere in deinem Sanctuary?",
    yes: "Ja",
    no: "Nein",
    petsUnanswered: "Ohne Antwort bleiben Giftigkeitswarnungen an.",
    namingLabel: "Stil der Pflanzennamen",
    remindersLabel: "Erinnerungen",
    push: {
      label: "Push",
      hint: "Pflegeerinnerungen auf diesem Gerät.",
    },
    email: {
      label: "E-Mail",
      hint: "Pflegeberichte und Kontohinweise.",
    },
    morning: {
      label: "Morgenbeginn",
      hint: "Erinnerungen kommen ab dieser Uhrzeit.",
    },
  },
  naming: {
    botanical: {
      label: "Botanische Namen",
      hint: "Lateinische Binomen, etwa Monstera deliciosa.",
    },
    playful: {
      label: "Verspielte Namen",
      hint: "Ein persönlicher Name für jedes Exemplar.",
    },
    hybrid: {
      label: "Hybrid",
      hint: "Gebräuchlicher Name mit dem Lateinischen im Schlepptau.",
    },
  },
  summary: {
    eyebrow: "Kalibrierung · Zusammenfassung",
    title: {
      lead: "Benenne",
      tail: "dein Sanctuary",
    },
    intro: "Prüfe deine Antworten. Jede Zeile öffnet ihren Schritt zum Ändern.",
    nameLabel: "Name des Sanctuary",
    namePlaceholder: "Das Glashaus",
    nameRequired: "Gib deinem Sanctuary einen Namen, um weiterzumachen.",
    suggestionsLabel: "Vorschläge",
    shuffle: "Neu mischen",
    yourName: "Dein Name",
    opensStep: "Öffnet diesen Schritt zum Ändern",
    default: "Standard",
    groups: {
      you: "Du",
      care: "Pflege",
      places: "Orte",
      household: "Haushalt",
    },
    rows: {
      intention: "Absicht",
      tier: "Oberflächenstufe",
      growth: "Wachstum",
      place: "Ort",
      units: "Einheiten",
      weather: "Lokales Wetter",
      seasonal: "Saisonale Pflege",
      rooms: "Räume",
      facings: "Fensterausrichtung",
      rainAutoWater: "Bei Regen automatisch gegossen",
      pets: "Haustiere",
      naming: "Stil der Pflanzennamen",
      reminders: "Erinnerungen",
    },
    noneChosen: "Nichts gewählt",
    notSet: "Nicht festgelegt",
    noneYet: "Noch keine",
    noPets: "Keine Haustiere",
    toxicityOn: "Giftigkeitswarnungen an",
    remindersFrom: "{channels} ab {time}",
    remindersOff: "Aus",
    enter: "Sanctuary betreten",
    activating: "Wird aktiviert…",
    tryAgain: "Erneut versuchen",
  },
  save: {
    errors: {
      zones:
        "Deine Bereiche konnten nicht gespeichert werden. Bereits gespeicherte Bereiche werden nicht doppelt angelegt. Versuche es erneut.",
      reminders:
        "Deine Bereiche sind gespeichert, deine Erinnerungseinstellungen aber nicht. Versuche es erneut, um abzuschließen.",
      profile:
        "Deine Bereiche und Erinnerungen sind gespeichert, deine Sanctuary-Einstellungen aber nicht. Versuche es erneut, um abzuschließen.",
      interrupted: "Aktivierung unterbrochen. Versuche es erneut.",
    },
  },
  sanctuary: {
    suggest: {
      botanical: {
        1: "{place} Orangerie",
        2: "Das {zone}-Herbarium",
        3: "Hortus {place}",
        4: "{place} Botanische Räume",
      },
      playful: {
        1: "Der {zone}-Dschungel",
        2: "{place} Pflanzenparty",
        3: "Grünes {place}",
        4: "Fröhliche {zone}",
      },
      hybrid: {
        1: "Die {place} Orangerie",
        2: "Das {zone}-Sanctuary",
        3: "{place} Hain",
        4: "{place} Gartenräume",
      },
      generic: {
        1: "Das {zone}-Sanctuary",
        2: "Die Orangerie daheim",
        3: "Immergrüne Räume",
        4: "Das Glashaus",
      },
    },
  },
} satisfies Translation<typeof english>;
