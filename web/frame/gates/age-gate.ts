import { useCallback, useEffect, useState } from "react";
import type { SessionStatus } from "@features/auth/use-auth";
import { readProfileForGate } from "./profile-read";

export type AgeGateState = "loading" | "attested" | "required";

export interface AgeRow {
  age_attested_at?: string | null;
}

/** A read that did not succeed lets the user through; only a row without attestation stops them. */
export function resolveAgeGate(row: AgeRow | null, failed: boolean): AgeGateState {
  return failed || row?.age_attested_at ? "attested" : "required";
}

export interface AgeGate {
  state: AgeGateState;
  markAttested(): void;
}

export function useAgeGate(status: SessionStatus, userId: string | undefined): AgeGate {
  const [result, setResult] = useState<{ userId: string; state: AgeGateState } | null>(null);

  useEffect(() => {
    if (status !== "authenticated" || !userId) return;
    let live = true;
    void readProfileForGate<AgeRow>(userId, "age_attested_at").then((read) => {
      if (!live) return;
      const state =
        read.kind === "row" ? resolveAgeGate(read.row, false) : resolveAgeGate(null, true);
      setResult({ userId, state });
    });
    return () => {
      live = false;
    };
  }, [status, userId]);

  const markAttested = useCallback(() => {
    if (userId) setResult({ userId, state: "attested" });
  }, [userId]);

  // A result for another user is as good as none.
  const state =
    status === "authenticated" && userId && result?.userId === userId ? result.state : "loading";
  return { state, markAttested };
}
