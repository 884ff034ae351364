export type PickedImage = { status: "picked"; file: File } | { status: "cancelled" };

/**
 * Opens the system's file chooser for one image. Must be called straight from a
 * user's gesture: browsers only open choosers then.
 */
export function pickImage(): Promise<PickedImage> {
  return new Promise((resolve) => {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = "image/*";
    input.addEventListener("change", () => {
      const file = input.files?.[0];
      resolve(file ? { status: "picked", file } : { status: "cancelled" });
    });
    input.addEventListener("cancel", () => resolve({ status: "cancelled" }));
    input.click();
  });
}
