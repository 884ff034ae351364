// A specimen's family tree: the plants it was grown from, and the cuttings taken from it.

export const MAX_LINEAGE_ANCESTORS = 6;

export interface LineageNode {
  id: string;
  parentId: string | null;
  name: string;
  species: string | null;
  vitality: number | null;
  image: string | null;
  method: string | null;
  outcome: string | null;
}

export interface Lineage {
  ancestors: LineageNode[];
  truncatedAncestors: boolean;
  children: LineageNode[];
}

export function buildLineage(
  nodes: readonly LineageNode[],
  id: string,
  { maxAncestors = MAX_LINEAGE_ANCESTORS }: { maxAncestors?: number } = {},
): Lineage {
  const byId = new Map(nodes.map((node) => [node.id, node]));
  const ancestors: LineageNode[] = [];
  const seen = new Set([id]);
  let parentId = byId.get(id)?.parentId ?? null;
  while (parentId !== null && ancestors.length < maxAncestors) {
    const parent = byId.get(parentId);
    if (!parent || seen.has(parent.id)) break;
    seen.add(parent.id);
    ancestors.push(parent);
    parentId = parent.parentId;
  }
  const further = parentId !== null ? byId.get(parentId) : undefined;
  return {
    ancestors: ancestors.reverse(),
    truncatedAncestors:
      ancestors.length >= maxAncestors && further !== undefined && !seen.has(further.id),
    children: nodes.filter((node) => node.parentId === id && node.id !== id),
  };
}

export const hasLineage = (lineage: Lineage): boolean =>
  lineage.ancestors.length > 0 || lineage.children.length > 0;
