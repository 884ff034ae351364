/** A pot of the catalogue. */
export interface PotSize {
  id: string;
  volumeL: number | null;
  diameterMinCm: number | null;
  diameterMaxCm: number | null;
}

/** A soil of the catalogue. */
export interface SoilType {
  id: string;
  name: string;
  description: string | null;
}
