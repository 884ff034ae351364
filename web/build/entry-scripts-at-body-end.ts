import type { HtmlTagDescriptor, Plugin, Rolldown } from "vite";

type Bundle = Rolldown.OutputBundle;

function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}

/**
 * The chunks the entry needs before it runs, then the entry itself. Chunks
 * named in `leading` come first in that order; any other chunk follows the
 * chunks it imports. Module scripts wait for their imports whatever the tag
 * order, so the order only decides which fetch starts first.
 */
function loadOrder(
  entry: Rolldown.OutputChunk,
  bundle: Bundle,
  leading: readonly string[],
): string[] {
  const needed: Rolldown.OutputChunk[] = [];
  const visit = (fileName: string): void => {
    const chunk = bundle[fileName];
    if (chunk?.type !== "chunk" || needed.includes(chunk)) return;
    chunk.imports.forEach(visit);
    needed.push(chunk);
  };
  entry.imports.forEach(visit);
  const rank = (chunk: Rolldown.OutputChunk): number => {
    const at = leading.indexOf(chunk.name);
    return at === -1 ? leading.length : at;
  };
  // A stable sort keeps the dependency order among the chunks not named.
  return [...needed.sort((a, b) => rank(a) - rank(b)), entry].map((chunk) => chunk.fileName);
}

/**
 * Vite puts the entry script and preload hints into the head. The entry page
 * instead ends its body with the module runtime, the shared chunk and the main
 * bundle, in that order, so the head holds only what must run before paint.
 */
export function entryScriptsAtBodyEnd(leading: readonly string[]): Plugin {
  let base = "/";
  return {
    name: "fernholt:entry-scripts-at-body-end",
    apply: "build",
    configResolved(config) {
      base = config.base;
    },
    transformIndexHtml: {
      order: "post",
      handler(html, ctx) {
        if (!ctx.chunk || !ctx.bundle) return html;
        const files = loadOrder(ctx.chunk, ctx.bundle, leading);
        let rest = html;
        for (const fileName of files) {
          const url = escapeRegExp(base + fileName);
          rest = rest
            .replace(new RegExp(`\\s*<script\\b[^>]*\\ssrc="${url}"[^>]*></script>`), "")
            .replace(new RegExp(`\\s*<link\\b[^>]*\\shref="${url}"[^>]*>`), "");
        }
        if (rest.includes(base + ctx.chunk.fileName)) {
          throw new Error(`${ctx.filename}: the entry script could not be moved`);
        }
        const tags: HtmlTagDescriptor[] = files.map((fileName) => ({
          tag: "script",
          attrs: { type: "module", crossorigin: true, src: base + fileName },
          injectTo: "body",
        }));
        return { html: rest, tags };
      },
    },
  };
}
