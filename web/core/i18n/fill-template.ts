export type TemplateValue = string | number;

/** Fills every `{word}` placeholder; one without a value becomes empty. */
export function fillTemplate(
  template: string,
  values: Readonly<Record<string, TemplateValue | null | undefined>>,
): string {
  return template.replace(/\{(\w+)\}/g, (_, word: string) => {
    const value = Object.hasOwn(values, word) ? values[word] : undefined;
    return value == null ? "" : String(value);
  });
}

/** Replaces the first `{name}` only, as single-value texts such as "{count} due" are filled. */
export function fillPlaceholder(template: string, name: string, value: TemplateValue): string {
  return template.replace(`{${name}}`, () => String(value));
}
