import type { Translation } from "@core/i18n/dictionary";
import type english from "../en/onboarding";

export default {
  pageTitle: "Séquence de calibrage",
  common: {
    stepOf: "Étape {n} sur {total}",
    skippedSteps: "Ignorées : {steps}",
    continue: "Continuer",
    back: "Retour",
    finishLater: "Terminer plus tard",
    skip: "Passer",
    skipHint: "Passer cette étape et garder les réglages par défaut",
    on: "Activé",
    off: "Désactivé",
    suggested: "Suggéré",
    recommended: "Recommandé",
  },
  steps: {
    intention: "Intention",
    growth: "Parcours de croissance",
    place: "Lieu",
    rooms: "Pièces",
    household: "Foyer",
    summary: "Récapitulatif",
  },
  intention: {
    eyebrow: "Calibrage · intention",
    title: {
      lead: "Qu'est-ce qui vous amène",
      tail: "au sanctuaire ?",
    },
    intro:
      "Choisissez-en autant que vous voulez. Vos réponses règlent ce que le sanctuaire vous montre.",
    goals: {
      thrive: {
        label: "Garder mes plantes en pleine forme",
        hint: "Des rappels clairs et une vue apaisée.",
      },
      grow: {
        label: "Les faire grandir",
        hint: "Plus d'engrais et des contrôles plus serrés.",
      },
      collect: {
        label: "Constituer une collection",
        hint: "Chaque mesure, capteur et lignée.",
      },
      rescue: {
        label: "Sauver une plante en difficulté",
        hint: "Commencez par un diagnostic photo.",
      },
    },
    summaryView: "Vue : {tier}",
    summaryGrowth: "Croissance : {intent}",
    summaryRescue: "Première étape : diagnostic photo",
    appearance: "Apparence",
  },
  tiers: {
    seedling: {
      label: "Semis",
      gloss: "Débutant en soin des plantes",
      preview: "Un accueil calme : les soins du jour et un anneau de vitalité.",
    },
    steward: {
      label: "Intendant",
      gloss: "Quelques plantes à mon actif",
      preview: "Vitalité, mesures clés et la semaine à venir.",
    },
    curator: {
      label: "Conservateur",
      gloss: "Jardinier chevronné",
      preview: "Chaque mesure, capteur et projection.",
    },
  },
  intents: {
    promote: {
      label: "Favoriser la croissance",
      hint: "Plus d'engrais et des contrôles plus tôt.",
    },
    maintain: {
      label: "Maintenir",
      hint: "Le calendrier propre à chaque espèce.",
    },
    slow: {
      label: "Ralentir la croissance",
      hint: "Moins d'engrais ; l'arrosage reste au calendrier.",
    },
  },
  growth: {
    eyebrow: "Calibrage · parcours de croissance",
    title: {
      lead: "Comment doit",
      tail: "grandir votre sanctuaire ?",
    },
    intro: "Choisissez ce que montre l'interface et comment vos plantes doivent grandir.",
    tierLabel: "Niveau d'interface",
    intentLabel: "Croissance",
  },
  place: {
    eyebrow: "Calibrage · lieu",
    title: {
      lead: "Où vivent",
      tail: "vos plantes ?",
    },
    intro: "Votre lieu règle la météo locale, les saisons et les unités.",
    languageLabel: "Langue",
    locationLabel: "Lieu",
    locationPlaceholder: "Ville, pays",
    autoDetect: "Détecter automatiquement",
    detecting: "Détection…",
    detectFailed:
      "Impossible de détecter votre position. Saisissez-la à la main ou vérifiez les autorisations de localisation.",
    status: {
      checking: "Vérification du lieu…",
      valid: "Lieu confirmé",
      invalid:
        "Ce lieu n'est pas reconnu. Vérifiez l'orthographe ou utilisez la détection automatique.",
      unreachable:
        "Impossible de vérifier le lieu pour le moment. Continuez : il sera enregistré tel que saisi.",
    },
    unitsLabel: "Unités",
    metric: "Métrique",
    imperial: "Impérial",
    weatherLabel: "Météo locale",
    seasonalLabel: "Soins saisonniers",
    seasonalHint: {
      none: "Les soins suivent les saisons dès que votre lieu est connu.",
      northern: "Hémisphère nord : la croissance ralentit d'octobre à février.",
      southern: "Hémisphère sud : la croissance ralentit d'avril à août.",
    },
  },
  rooms: {
    eyebrow: "Calibrage · pièces",
    title: {
      lead: "Où, chez vous,",
      tail: "poussent les plantes ?",
    },
    intro:
      "Choisissez les pièces et espaces extérieurs qui accueillent des plantes. Vous pourrez en ajouter dans Lieux.",
    indoorLabel: "Intérieur",
    outdoorLabel: "Extérieur",
    rainLabel: "Arrosage auto par la pluie",
    rainHint: "Marquer les plantes d'extérieur comme arrosées quand la pluie locale les détrempe.",
    lightFor: "Lumière : {zone}",
    facingFor: "Orientation de la fenêtre (facultatif)",
    unsureNote: "Enregistré sans niveau. Réglez-le plus tard dans Lieux.",
    incomplete:
      "Indiquez la lumière de chaque zone intérieure, ou choisissez Je ne sais pas, pour continuer.",
  },
  zones: {
    living_room: "Salon",
    bedroom: "Chambre",
    kitchen: "Cuisine",
    bathroom: "Salle de bain",
    office: "Bureau",
    hallway: "Couloir",
    dining_room: "Salle à manger",
    balcony: "Balcon",
    garden: "Jardin",
    greenhouse: "Serre",
    terrace: "Terrasse",
    patio: "Patio",
    front_porch: "Porche",
  },
  light: {
    low: {
      label: "Faible",
      detail: "Indirecte",
      hint: "<100fc",
      hintMetric: "< 1 000 lux",
    },
    medium: {
      label: "Moyenne",
      detail: "Vive",
      hint: "100–500",
      hintMetric: "1 000–5 000 lux",
    },
    high: {
      label: "Forte",
      detail: "Plein soleil",
      hint: "500+",
      hintMetric: "5 000+ lux",
    },
    mixed: {
      label: "Mixte",
      detail: "Changeante",
      hint: "variable",
      hintMetric: "variable",
    },
    unsure: {
      label: "Je ne sais pas",
      detail: "À vérifier plus tard",
    },
  },
  facings: {
    N: "Nord",
    NE: "Nord-est",
    E: "Est",
    SE: "Sud-est",
    S: "Sud",
    SW: "Sud-ouest",
    W: "Ouest",
    NW: "Nord-ouest",
  },
  household: {
    eyebrow: "Calibrage · foyer",
    title: {
      lead: "Qui partage",
      tail: "votre sanctuaire ?",
    },
    intro: "Animaux, noms des plantes et moment où les rappels vous parviennent.",
    petsLabel: "Des animaux partagent-ils votre sanctuaire ?",
    yes: "Oui",
    no: "Non",
    petsUnanswered: "Sans réponse, les alertes de toxicité restent actives.",
    namingLabel: "Style des noms de plantes",
    remindersLabel: "Rappels",
    push: {
      label: "Push",
      hint: "Rappels de soins sur cet appareil.",
    },
    email: {
      label: "E-mail",
      hint: "Bilans de soins et avis du compte.",
    },
    morning: {
      label: "Début de matinée",
      hint: "Les rappels arrivent à partir de cette heure.",
    },
  },
  naming: {
    botanical: {
      label: "Noms botaniques",
      hint: "Binômes latins, comme Monstera deliciosa.",
    },
    playful: {
      label: "Noms fantaisie",
      hint: "Un nom personnel pour chaque spécimen.",
    },
    hybrid: {
      label: "Hybride",
      hint: "Nom courant, avec le latin en prime.",
    },
  },
  summary: {
    eyebrow: "Calibrage · récapitulatif",
    title: {
      lead: "Nommez",
      tail: "votre sanctuaire",
    },
    intro: "Vérifiez vos réponses. Chaque ligne ouvre son étape pour la modifier.",
    nameLabel: "Nom du sanctuaire",
    namePlaceholder: "La Verrière",
    nameRequired: "Nommez votre sanctuaire pour continuer.",
    suggestionsLabel: "Suggestions",
    shuffle: "Mélanger",
    yourName: "Votre nom",
    opensStep: "Ouvre cette étape pour la modifier",
    default: "Par défaut",
    groups: {
      you: "Vous",
      care: "Soins",
      places: "Lieux",
      household: "Foyer",
    },
    rows: {
      intention: "Intention",
      tier: "Niveau d'interface",
      growth: "Croissance",
      place: "Lieu",
      units: "Unités",
      weather: "Météo locale",
      seasonal: "Soins saisonniers",
      rooms: "Pièces",
      facings: "Orientation de la fenêtre",
      rainAutoWater: "Arrosage automatique par la pluie",
      pets: "Animaux",
      naming: "Style des noms de plantes",
      reminders: "Rappels",
    },
    noneChosen: "Aucune choisie",
    notSet: "Non défini",
    noneYet: "Aucune pour l'instant",
    noPets: "Pas d'animaux",
    toxicityOn: "Alertes de toxicité actives",
    remindersFrom: "{channels} à partir de {time}",
    remindersOff: "Désactivés",
    enter: "Entrer dans le sanctuaire",
    activating: "Activation…",
    tryAgain: "Réessayer",
  },
  save: {
    errors: {
      zones:
        "Impossible d'enregistrer vos zones. Une zone déjà enregistrée ne sera pas ajoutée deux fois. Réessayez.",
      reminders:
        "Vos zones sont enregistrées, mais pas vos réglages de rappels. Réessayez pour terminer.",
      profile:
        "Vos zones et rappels sont enregistrés, mais pas les réglages du sanctuaire. Réessayez pour terminer.",
      interrupted: "Activation interrompue. Réessayez.",
    },
  },
  sanctuary: {
    suggest: {
      botanical: {
        1: "Conservatoire de {place}",
        2: "L'herbier de {zone}",
        3: "Hortus {place}",
        4: "Salles botaniques de {place}",
      },
      playful: {
        1: "La jungle de {zone}",
        2: "Fête des plantes de {place}",
        3: "{place} feuillu",
        4: "{zone} joyeuse",
      },
      hybrid: {
        1: "Le conservatoire de {place}",
        2: "Le sanctuaire de {zone}",
        3: "Bosquet de {place}",
        4: "Jardins de {place}",
      },
      generic: {
        1: "Le sanctuaire de {zone}",
        2: "Le conservatoire de la maison",
        3: "Salles toujours vertes",
        4: "La Verrière",
      },
    },
  },
} satisfies Translation<typeof english>;
