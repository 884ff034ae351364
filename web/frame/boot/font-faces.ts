/** The faces served from /fonts, named as the files are. */
export const FONT_FAMILIES = {
  Spectral: [
    "Spectral_400Regular",
    "Spectral_400Regular_Italic",
    "Spectral_500Medium",
    "Spectral_600SemiBold",
    "Spectral_700Bold",
    "Spectral_800ExtraBold",
  ],
  HankenGrotesk: [
    "HankenGrotesk_400Regular",
    "HankenGrotesk_400Regular_Italic",
    "HankenGrotesk_500Medium",
    "HankenGrotesk_600SemiBold",
    "HankenGrotesk_600SemiBold_Italic",
    "HankenGrotesk_700Bold",
    "HankenGrotesk_900Black",
  ],
} as const satisfies Record<string, readonly string[]>;

/** Families that gather every face of one typeface, so a weight set in a style picks its file. */
export const WEB_FONT_STACKS: Readonly<Record<string, keyof typeof FONT_FAMILIES>> = {
  Spectral_800ExtraBold: "Spectral",
  HankenGrotesk_400Regular: "HankenGrotesk",
};

export interface FallbackFace {
  family: string;
  local: readonly string[];
  weight: number;
  sizeAdjust: string;
  ascent: string;
  descent: string;
  lineGap: string;
}

// Local faces with metrics bent to match the real ones, so text does not jump when they arrive.
export const WEB_FALLBACK_FACES: readonly FallbackFace[] = [
  {
    family: "Spectral_400Regular",
    local: ["Noto Serif", "DejaVu Serif", "Georgia"],
    weight: 400,
    sizeAdjust: "92.13%",
    ascent: "114.95%",
    descent: "50.26%",
    lineGap: "0%",
  },
  {
    family: "Spectral_800ExtraBold",
    local: ["Noto Serif Bold", "DejaVu Serif Bold", "Georgia Bold"],
    weight: 800,
    sizeAdjust: "97.5%",
    ascent: "108.6%",
    descent: "47.5%",
    lineGap: "0%",
  },
  {
    family: "HankenGrotesk_400Regular",
    local: ["Roboto", "Arial", "Helvetica"],
    weight: 400,
    sizeAdjust: "99.4%",
    ascent: "100.6%",
    descent: "25.7%",
    lineGap: "0%",
  },
  {
    family: "HankenGrotesk_700Bold",
    local: ["Roboto Bold", "Arial Bold", "Helvetica Bold"],
    weight: 700,
    sizeAdjust: "100.6%",
    ascent: "99.4%",
    descent: "25.4%",
    lineGap: "0%",
  },
];

export interface FaceStyle {
  weight: number;
  italic: boolean;
}

/** Weight and style from a face name such as "Spectral_600SemiBold" or "HankenGrotesk_400Regular_Italic". */
export function faceStyle(face: string): FaceStyle {
  const weight = /_(\d{3})[A-Z]/.exec(face);
  if (!weight) throw new Error(`font face ${face} names no weight`);
  return { weight: Number(weight[1]), italic: face.endsWith("_Italic") };
}

function rule(family: string, face: string): string {
  const { weight, italic } = faceStyle(face);
  return (
    `@font-face{font-family:"${family}";src:url("/fonts/${face}.woff2") format("woff2");` +
    `font-weight:${weight};font-style:${italic ? "italic" : "normal"};font-display:swap}`
  );
}

function fallbackRule(face: FallbackFace): string {
  const sources = face.local.map((name) => `local("${name}")`).join(",");
  return (
    `@font-face{font-family:"${face.family} Fallback";src:${sources};font-weight:${face.weight};` +
    `size-adjust:${face.sizeAdjust};ascent-override:${face.ascent};descent-override:${face.descent};` +
    `line-gap-override:${face.lineGap}}`
  );
}

/** Every font-face rule the page declares. */
export function fontFaceCss(): string {
  const rules: string[] = [];
  for (const [family, faces] of Object.entries(FONT_FAMILIES)) {
    for (const face of faces) {
      if (WEB_FONT_STACKS[face] === family)
        faces.forEach((member) => rules.push(rule(face, member)));
      else rules.push(rule(face, face));
    }
  }
  WEB_FALLBACK_FACES.forEach((face) => rules.push(fallbackRule(face)));
  return rules.join("\n");
}
