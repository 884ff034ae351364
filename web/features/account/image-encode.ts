export type ImageFit =
  /** Centre-cropped to a square of this side. */
  | { kind: "square"; side: number }
  /** The longer side scaled down to this length when it is longer. */
  | { kind: "longest"; max: number };

export interface DrawPlan {
  source: { x: number; y: number; width: number; height: number };
  width: number;
  height: number;
}

export function drawPlan(width: number, height: number, fit: ImageFit): DrawPlan {
  if (fit.kind === "square") {
    const side = Math.min(width, height);
    return {
      source: { x: (width - side) / 2, y: (height - side) / 2, width: side, height: side },
      width: fit.side,
      height: fit.side,
    };
  }
  const scale = Math.min(1, fit.max / Math.max(width, height));
  return {
    source: { x: 0, y: 0, width, height },
    width: Math.max(1, Math.round(width * scale)),
    height: Math.max(1, Math.round(height * scale)),
  };
}

function toBase64(bytes: Uint8Array): string {
  let binary = "";
  const CHUNK = 0x8000;
  for (let at = 0; at < bytes.length; at += CHUNK)
    binary += String.fromCharCode(...bytes.subarray(at, at + CHUNK));
  return btoa(binary);
}

/** Decodes the picked image, fits it and encodes it as JPEG, in base64 without a data prefix. */
export async function encodeJpegBase64(
  file: Blob,
  fit: ImageFit,
  quality: number,
): Promise<string> {
  const bitmap = await createImageBitmap(file);
  try {
    const plan = drawPlan(bitmap.width, bitmap.height, fit);
    const canvas = document.createElement("canvas");
    canvas.width = plan.width;
    canvas.height = plan.height;
    const context = canvas.getContext("2d");
    if (!context) throw new Error("This browser cannot draw images");
    const { x, y, width, height } = plan.source;
    context.drawImage(bitmap, x, y, width, height, 0, 0, plan.width, plan.height);
    const jpeg = await new Promise<Blob | null>((resolve) =>
      canvas.toBlob(resolve, "image/jpeg", quality),
    );
    if (!jpeg) throw new Error("The image could not be encoded");
    return toBase64(new Uint8Array(await jpeg.arrayBuffer()));
  } finally {
    bitmap.close();
  }
}
