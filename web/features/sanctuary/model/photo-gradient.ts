const GRADIENTS: readonly (readonly string[])[] = [
  ["#1f4430", "#2d6045", "#3e7a5a"],
  ["#2d1a0d", "#4a2818", "#6b3422"],
  ["#132a1a", "#1f4430", "#2d6045"],
  ["#1a3a2a", "#2d5a3e", "#4a7e5c"],
  ["#1f3a30", "#356552"],
  ["#15301d", "#2b5239", "#3c6c4c"],
];

/** The colours behind a missing or loading photo; the same plant always gets the same ones. */
export function photoGradient(id: string): readonly string[] {
  let hash = 0;
  for (let index = 0; index < id.length; index += 1) {
    hash = (Math.imul(31, hash) + id.charCodeAt(index)) | 0;
  }
  return GRADIENTS[Math.abs(hash) % GRADIENTS.length] as readonly string[];
}
