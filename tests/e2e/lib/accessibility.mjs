// The accessibility check every journey runs on the screens it visits: axe-core inside the page,
// failing on violations a user of assistive technology would be stopped by (impact serious or
// critical). Lesser findings are left to review rather than failing a journey.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const axeSource = readFile(require.resolve("axe-core/axe.min.js"), "utf8");
const blocking = new Set(["serious", "critical"]);

function describeViolation(violation) {
  const where = violation.nodes
    .slice(0, 3)
    .map((node) => node.target.join(" "))
    .join("; ");
  return `${violation.id} (${violation.impact}): ${violation.help} at ${where}`;
}

// Runs axe on the page as it stands (optionally only inside `selector`) and fails with one line
// per blocking violation.
export async function assertAccessible(page, { selector, label } = {}) {
  const injected = await page.evaluate(() => typeof window.axe === "object");
  if (!injected) await page.addScriptTag({ content: await axeSource });
  const violations = await page.evaluate(async (context) => {
    const report = await window.axe.run(context ?? document, {
      resultTypes: ["violations"],
    });
    return report.violations.map(({ id, impact, help, nodes }) => ({
      id,
      impact,
      help,
      nodes: nodes.map((node) => ({ target: node.target })),
    }));
  }, selector ?? null);
  const blockers = violations.filter((violation) => blocking.has(violation.impact));
  assert.deepEqual(
    blockers.map(describeViolation),
    [],
    `accessibility violations on ${label ?? page.url()}`,
  );
}
