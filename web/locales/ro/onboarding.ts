import type { Translation } from "@core/i18n/dictionary";
import type english from "../en/onboarding";

export default {
  pageTitle: "Secvență de calibrare",
  common: {
    stepOf: "Pasul {n} din {total}",
    skippedSteps: "Sărite: {steps}",
    continue: "Continuă",
    back: "Înapoi",
    finishLater: "Termină mai târziu",
    skip: "Sari peste",
    skipHint: "Sari peste acest pas și păstrează valorile implicite",
    on: "Pornit",
    off: "Oprit",
    suggested: "Sugerat",
    recommended: "Recomandat",
  },
  steps: {
    intention: "Intenție",
    growth: "Drum de creștere",
    place: "Loc",
    rooms: "Camere",
    household: "Gospodărie",
    summary: "Rezumat",
  },
  intention: {
    eyebrow: "Calibrare · intenție",
    title: {
      lead: "Ce te aduce",
      tail: "în sanctuar?",
    },
    intro: "Alege câte vrei. Răspunsurile tale stabilesc cât îți arată sanctuarul.",
    goals: {
      thrive: {
        label: "Să-mi țin plantele înfloritoare",
        hint: "Mementouri clare și o imagine liniștită.",
      },
      grow: {
        label: "Să crească mai mari",
        hint: "Mai mult îngrășământ și verificări mai dese.",
      },
      collect: {
        label: "Să construiesc o colecție",
        hint: "Fiecare valoare, senzor și descendență.",
      },
      rescue: {
        label: "Să salvez o plantă în suferință",
        hint: "Începe cu un diagnostic foto.",
      },
    },
    summaryView: "Vizualizare: {tier}",
    summaryGrowth: "Creștere: {intent}",
    summaryRescue: "Primul pas: diagnostic foto",
    appearance: "Aspect",
  },
  tiers: {
    seedling: {
      label: "Răsad",
      gloss: "Nou în îngrijirea plantelor",
      preview: "Un început liniștit: îngrijirea zilei și un inel de vitalitate.",
    },
    steward: {
      label: "Îngrijitor",
      gloss: "Câteva plante la activ",
      preview: "Vitalitate, valori cheie și săptămâna următoare.",
    },
    curator: {
      label: "Curator",
      gloss: "Un cultivator experimentat",
      preview: "Fiecare valoare, senzor și proiecție.",
    },
  },
  intents: {
    promote: {
      label: "Stimulează creșterea",
      hint: "Mai mult îngrășământ și verificări mai devreme.",
    },
    maintain: {
      label: "Menține",
      hint: "Programul propriu al fiecărei specii.",
    },
    slow: {
      label: "Încetinește creșterea",
      hint: "Mai puțin îngrășământ; udarea rămâne după program.",
    },
  },
  growth: {
    eyebrow: "Calibrare · drum de creștere",
    title: {
      lead: "Cum ar trebui",
      tail: "să crească sanctuarul tău?",
    },
    intro: "Alege cât arată interfața și cum ar trebui să crească plantele tale.",
    tierLabel: "Nivel de interfață",
    intentLabel: "Creștere",
  },
  place: {
    eyebrow: "Calibrare · loc",
    title: {
      lead: "Unde trăiesc",
      tail: "plantele tale?",
    },
    intro: "Locul tău stabilește vremea locală, anotimpurile și unitățile.",
    languageLabel: "Limbă",
    locationLabel: "Locație",
    locationPlaceholder: "Oraș, țară",
    autoDetect: "Detectare automată",
    detecting: "Se detectează…",
    detectFailed:
      "Nu ți-am putut detecta locația. Introdu-o manual sau verifică permisiunile de locație.",
    status: {
      checking: "Se verifică locația…",
      valid: "Locație confirmată",
      invalid: "Locația nu este recunoscută. Verifică scrierea sau folosește detectarea automată.",
      unreachable: "Locul nu poate fi verificat acum. Continuă și va fi salvat așa cum l-ai scris.",
    },
    unitsLabel: "Unități",
    metric: "Metric",
    imperial: "Imperial",
    weatherLabel: "Vremea locală",
    seasonalLabel: "Îngrijire sezonieră",
    seasonalHint: {
      none: "Îngrijirea urmează anotimpurile după ce locul tău este cunoscut.",
      northern: "Emisfera nordică: creșterea încetinește din octombrie până în februarie.",
      southern: "Emisfera sudică: creșterea încetinește din aprilie până în august.",
    },
  },
  rooms: {
    eyebrow: "Calibrare · camere",
    title: {
      lead: "Unde în casa ta",
      tail: "cresc plante?",
    },
    intro: "Alege camerele și spațiile exterioare cu plante. Poți adăuga altele în Locuri.",
    indoorLabel: "Interior",
    outdoorLabel: "Exterior",
    rainLabel: "Udare automată la ploaie",
    rainHint: "Marchează plantele de afară ca udate când ploaia locală le înmoaie.",
    lightFor: "Lumina în: {zone}",
    facingFor: "Orientarea ferestrei (opțional)",
    unsureNote: "Salvat fără nivel. Setează-l mai târziu în Locuri.",
    incomplete:
      "Setează lumina pentru fiecare zonă interioară sau alege Nu sunt sigur pentru a continua.",
  },
  zones: {
    living_room: "Sufragerie",
    bedroom: "Dormitor",
    kitchen: "Bucătărie",
    bathroom: "Baie",
    office: "Birou",
    hallway: "Hol",
    dining_room: "Sufragerie de luat masa",
    balcony: "Balcon",
    garden: "Grădină",
    greenhouse: "Seră",
    terrace: "Terasă",
    patio: "Curte interioară",
    front_porch: "Verandă",
  },
  light: {
    low: {
      label: "Slabă",
      detail: "Indirectă",
      hint: "<100fc",
    },
    medium: {
      label: "Medie",
      detail: "Luminoasă",
      hint: "100–500",
    },
    high: {
      label: "Puternică",
      detail: "Soare direct",
      hint: "500+",
    },
    mixed: {
      label: "Mixtă",
      detail: "Schimbătoare",
      hint: "variabilă",
    },
    unsure: {
      label: "Nu sunt sigur",
      detail: "Verific mai târziu",
    },
  },
  facings: {
    N: "Nord",
    NE: "Nord-est",
    E: "Est",
    SE: "Sud-est",
    S: "Sud",
    SW: "Sud-vest",
    W: "Vest",
    NW: "Nord-vest",
  },
  household: {
    eyebrow: "Calibrare · gospodărie",
    title: {
      lead: "Cine împarte",
      tail: "sanctuarul cu tine?",
    },
    intro: "Animale de companie, nume de plante și când primești mementourile.",
    petsLabel: "Ai animale de companie în sanctuar?",
    yes: "Da",
    no: "Nu",
    petsUnanswered: "Fără răspuns, avertismentele de toxicitate rămân active.",
    namingLabel: "Stilul numelor de plante",
    remindersLabel: "Mementouri",
    push: {
      label: "Push",
      hint: "Mementouri de îngrijire pe acest dispozitiv.",
    },
    email: {
      label: "E-mail",
      hint: "Rezumate de îngrijire și anunțuri despre cont.",
    },
    morning: {
      label: "Început de dimineață",
      hint: "Mementourile sosesc de la această oră.",
    },
  },
  naming: {
    botanical: {
      label: "Nume botanice",
      hint: "Denumiri binomiale latine, precum Monstera deliciosa.",
    },
    playful: {
      label: "Nume jucăușe",
      hint: "Un nume personal pentru fiecare exemplar.",
    },
    hybrid: {
      label: "Hibrid",
      hint: "Numele comun, cu latina alături.",
    },
  },
  summary: {
    eyebrow: "Calibrare · rezumat",
    title: {
      lead: "Dă un nume",
      tail: "sanctuarului tău",
    },
    intro: "Verifică-ți răspunsurile. Fiecare rând își deschide pasul ca să-l modifici.",
    nameLabel: "Numele sanctuarului",
    namePlaceholder: "Casa de sticlă",
    nameRequired: "Dă un nume sanctuarului pentru a continua.",
    suggestionsLabel: "Sugestii",
    shuffle: "Amestecă",
    yourName: "Numele tău",
    opensStep: "Deschide acest pas pentru modificare",
    default: "Implicit",
    groups: {
      you: "Tu",
      care: "Îngrijire",
      places: "Locuri",
      household: "Gospodărie",
    },
    rows: {
      intention: "Intenție",
      tier: "Nivel de interfață",
      growth: "Creștere",
      place: "Loc",
      seasonal: "Îngrijire sezonieră",
      rooms: "Camere",
      pets: "Animale",
      naming: "Stilul numelor de plante",
      reminders: "Mementouri",
    },
    noneChosen: "Nimic ales",
    notSet: "Nesetat",
    noneYet: "Niciuna încă",
    noPets: "Fără animale",
    toxicityOn: "Avertismente de toxicitate active",
    remindersFrom: "{channels} de la {time}",
    remindersOff: "Oprite",
    enter: "Intră în sanctuar",
    activating: "Se activează…",
    tryAgain: "Încearcă din nou",
  },
  save: {
    errors: {
      zones:
        "Zonele tale nu au putut fi salvate. O zonă deja salvată nu va fi adăugată de două ori. Încearcă din nou.",
      reminders:
        "Zonele tale sunt salvate, dar setările mementourilor nu. Încearcă din nou pentru a termina.",
      profile:
        "Zonele și mementourile tale sunt salvate, dar setările sanctuarului nu. Încearcă din nou pentru a termina.",
      interrupted: "Activare întreruptă. Încearcă din nou.",
    },
  },
  sanctuary: {
    suggest: {
      botanical: {
        1: "Conservatorul {place}",
        2: "Ierbarul din {zone}",
        3: "Hortus {place}",
        4: "Sălile botanice {place}",
      },
      playful: {
        1: "Jungla din {zone}",
        2: "Petrecerea verde din {place}",
        3: "{place} înfrunzit",
        4: "{zone} fericită",
      },
      hybrid: {
        1: "Conservatorul din {place}",
        2: "Sanctuarul din {zone}",
        3: "Crângul {place}",
        4: "Grădinile {place}",
      },
      generic: {
        1: "Sanctuarul din {zone}",
        2: "Conservatorul de acasă",
        3: "Camere veșnic verzi",
        4: "Casa de sticlă",
      },
    },
  },
} satisfies Translation<typeof english>;
