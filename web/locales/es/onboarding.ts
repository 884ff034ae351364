import type { Translation } from "@core/i18n/dictionary";
import type english from "../en/onboarding";

export default {
  pageTitle: "Secuencia de calibración",
  common: {
    stepOf: "Paso {n} de {total}",
    skippedSteps: "Omitidos: {steps}",
    continue: "Continuar",
    back: "Atrás",
    finishLater: "Terminar más tarde",
    skip: "Omitir",
    skipHint: "Omitir este paso y mantener los valores predeterminados",
    on: "Sí",
    off: "No",
    suggested: "Sugerido",
    recommended: "Recomendado",
  },
  steps: {
    intention: "Intención",
    growth: "Camino de crecimiento",
    place: "Lugar",
    rooms: "Espacios",
    household: "Hogar",
    summary: "Resumen",
  },
  intention: {
    eyebrow: "Calibración · intención",
    title: {
      lead: "¿Qué te trae",
      tail: "al santuario?",
    },
    intro: "Elige tantas como quieras. Tus respuestas deciden cuánto te muestra el santuario.",
    goals: {
      thrive: {
        label: "Mantener mis plantas sanas",
        hint: "Recordatorios claros y una vista tranquila.",
      },
      grow: {
        label: "Hacerlas crecer más",
        hint: "Más abono y controles más frecuentes.",
      },
      collect: {
        label: "Crear una colección",
        hint: "Cada dato, sensor y linaje.",
      },
      rescue: {
        label: "Salvar una planta en apuros",
        hint: "Empieza con un diagnóstico por foto.",
      },
    },
    summaryView: "Vista: {tier}",
    summaryGrowth: "Crecimiento: {intent}",
    summaryRescue: "Primer paso: diagnóstico por foto",
    appearance: "Apariencia",
  },
  tiers: {
    seedling: {
      label: "Plántula",
      gloss: "Nuevo en el cuidado de plantas",
      preview: "Un inicio tranquilo: los cuidados del día y un anillo de vitalidad.",
    },
    steward: {
      label: "Guardián",
      gloss: "Con algunas plantas a mis espaldas",
      preview: "Vitalidad, datos clave y la semana que viene.",
    },
    curator: {
      label: "Curador",
      gloss: "Con mucha experiencia",
      preview: "Cada dato, sensor y proyección.",
    },
  },
  intents: {
    promote: {
      label: "Impulsar el crecimiento",
      hint: "Más abono y controles antes.",
    },
    maintain: {
      label: "Mantener",
      hint: "El calendario propio de cada especie.",
    },
    slow: {
      label: "Frenar el crecimiento",
      hint: "Menos abono; el riego sigue su calendario.",
    },
  },
  growth: {
    eyebrow: "Calibración · camino de crecimiento",
    title: {
      lead: "¿Cómo debe",
      tail: "crecer tu santuario?",
    },
    intro: "Elige cuánto muestra la interfaz y cómo deben crecer tus plantas.",
    tierLabel: "Nivel de interfaz",
    intentLabel: "Crecimiento",
  },
  place: {
    eyebrow: "Calibración · lugar",
    title: {
      lead: "¿Dónde viven",
      tail: "tus plantas?",
    },
    intro: "Tu lugar define el tiempo local, las estaciones y las unidades.",
    languageLabel: "Idioma",
    locationLabel: "Ubicación",
    locationPlaceholder: "Ciudad, país",
    autoDetect: "Detectar automáticamente",
    detecting: "Detectando…",
    detectFailed:
      "No se pudo detectar tu ubicación. Escríbela a mano o revisa los permisos de ubicación.",
    status: {
      checking: "Comprobando la ubicación…",
      valid: "Ubicación confirmada",
      invalid:
        "No reconocemos esa ubicación. Revisa cómo está escrita o usa la detección automática.",
      unreachable:
        "Ahora no se puede comprobar el lugar. Continúa y se guardará tal como lo escribiste.",
    },
    unitsLabel: "Unidades",
    metric: "Métrico",
    imperial: "Imperial",
    weatherLabel: "Tiempo local",
    seasonalLabel: "Cuidado estacional",
    seasonalHint: {
      none: "Los cuidados siguen las estaciones en cuanto se conoce tu lugar.",
      northern: "Hemisferio norte: el crecimiento se frena de octubre a febrero.",
      southern: "Hemisferio sur: el crecimiento se frena de abril a agosto.",
    },
  },
  rooms: {
    eyebrow: "Calibración · espacios",
    title: {
      lead: "¿En qué parte de tu casa",
      tail: "crecen las plantas?",
    },
    intro: "Elige las habitaciones y zonas exteriores con plantas. Puedes añadir más en Lugares.",
    indoorLabel: "Interior",
    outdoorLabel: "Exterior",
    rainLabel: "Riego automático con lluvia",
    rainHint: "Marca como regadas las plantas de exterior cuando la lluvia local las empapa.",
    lightFor: "Luz en: {zone}",
    facingFor: "Orientación de la ventana (opcional)",
    unsureNote: "Guardado sin nivel. Defínelo más tarde en Lugares.",
    incomplete: "Define la luz de cada zona interior, o elige No estoy seguro, para continuar.",
  },
  zones: {
    living_room: "Salón",
    bedroom: "Dormitorio",
    kitchen: "Cocina",
    bathroom: "Baño",
    office: "Despacho",
    hallway: "Pasillo",
    dining_room: "Comedor",
    balcony: "Balcón",
    garden: "Jardín",
    greenhouse: "Invernadero",
    terrace: "Terraza",
    patio: "Patio",
    front_porch: "Porche",
  },
  light: {
    low: {
      label: "Baja",
      detail: "Indirecta",
      hint: "<100fc",
      hintMetric: "<1000 lux",
    },
    medium: {
      label: "Media",
      detail: "Brillante",
      hint: "100–500",
      hintMetric: "1000–5000 lux",
    },
    high: {
      label: "Alta",
      detail: "Sol directo",
      hint: "500+",
      hintMetric: "5000+ lux",
    },
    mixed: {
      label: "Mixta",
      detail: "Cambiante",
      hint: "variable",
      hintMetric: "variable",
    },
    unsure: {
      label: "No estoy seguro",
      detail: "Comprobar más tarde",
    },
  },
  facings: {
    N: "Norte",
    NE: "Noreste",
    E: "Este",
    SE: "Sureste",
    S: "Sur",
    SW: "Suroeste",
    W: "Oeste",
    NW: "Noroeste",
  },
  household: {
    eyebrow: "Calibración · hogar",
    title: {
      lead: "¿Quién comparte",
      tail: "tu santuario?",
    },
    intro: "Mascotas, nombres de plantas y cuándo te llegan los recordatorios.",
    petsLabel: "¿Hay mascotas en tu santuario?",
    yes: "Sí",
    no: "No",
    petsUnanswered: "Si no respondes, los avisos de toxicidad siguen activos.",
    namingLabel: "Estilo de nombres",
    remindersLabel: "Recordatorios",
    push: {
      label: "Push",
      hint: "Recordatorios de cuidado en este dispositivo.",
    },
    email: {
      label: "Correo",
      hint: "Resúmenes de cuidado y avisos de la cuenta.",
    },
    morning: {
      label: "Inicio de la mañana",
      hint: "Los recordatorios llegan a partir de esta hora.",
    },
  },
  naming: {
    botanical: {
      label: "Nombres botánicos",
      hint: "Binomios latinos, como Monstera deliciosa.",
    },
    playful: {
      label: "Nombres divertidos",
      hint: "Un nombre propio para cada ejemplar.",
    },
    hybrid: {
      label: "Híbrido",
      hint: "Nombre común con el latín detrás.",
    },
  },
  summary: {
    eyebrow: "Calibración · resumen",
    title: {
      lead: "Pon nombre",
      tail: "a tu santuario",
    },
    intro: "Revisa tus respuestas. Cada fila abre su paso para cambiarla.",
    nameLabel: "Nombre del santuario",
    namePlaceholder: "El Invernadero de Cristal",
    nameRequired: "Pon nombre a tu santuario para continuar.",
    suggestionsLabel: "Sugerencias",
    shuffle: "Barajar",
    yourName: "Tu nombre",
    opensStep: "Abre este paso para cambiarlo",
    default: "Predeterminado",
    groups: {
      you: "Tú",
      care: "Cuidados",
      places: "Lugares",
      household: "Hogar",
    },
    rows: {
      intention: "Intención",
      tier: "Nivel de interfaz",
      growth: "Crecimiento",
      place: "Lugar",
      units: "Unidades",
      weather: "Tiempo local",
      seasonal: "Cuidado estacional",
      rooms: "Espacios",
      facings: "Orientación de la ventana",
      rainAutoWater: "Riego automático con lluvia",
      pets: "Mascotas",
      naming: "Estilo de nombres",
      reminders: "Recordatorios",
    },
    noneChosen: "Nada elegido",
    notSet: "Sin definir",
    noneYet: "Ninguno todavía",
    noPets: "Sin mascotas",
    toxicityOn: "Avisos de toxicidad activos",
    remindersFrom: "{channels} desde las {time}",
    remindersOff: "Desactivados",
    enter: "Entrar al santuario",
    activating: "Activando…",
    tryAgain: "Intentar de nuevo",
  },
  save: {
    errors: {
      zones:
        "No se pudieron guardar tus zonas. Las zonas ya guardadas no se añadirán dos veces. Inténtalo de nuevo.",
      reminders:
        "Tus zonas están guardadas, pero tus ajustes de recordatorios no. Inténtalo de nuevo para terminar.",
      profile:
        "Tus zonas y recordatorios están guardados, pero los ajustes del santuario no. Inténtalo de nuevo para terminar.",
      interrupted: "Activación interrumpida. Inténtalo de nuevo.",
    },
  },
  sanctuary: {
    suggest: {
      botanical: {
        1: "Conservatorio de {place}",
        2: "El herbario de {zone}",
        3: "Hortus {place}",
        4: "Salas botánicas de {place}",
      },
      playful: {
        1: "La jungla de {zone}",
        2: "Fiesta verde de {place}",
        3: "{place} frondoso",
        4: "{zone} feliz",
      },
      hybrid: {
        1: "El conservatorio de {place}",
        2: "El santuario de {zone}",
        3: "Arboleda de {place}",
        4: "Salas jardín de {place}",
      },
      generic: {
        1: "El santuario de {zone}",
        2: "El conservatorio de casa",
        3: "Salas siempre verdes",
        4: "El Invernadero de Cristal",
      },
    },
  },
} satisfies Translation<typeof english>;
