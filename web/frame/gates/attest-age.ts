export type AttestationProblem = "terms" | "age";

/** The first box left unticked, in the order the gate asks for them. */
export function attestationProblem(
  termsAccepted: boolean,
  ageConfirmed: boolean,
): AttestationProblem | undefined {
  if (!termsAccepted) return "terms";
  if (!ageConfirmed) return "age";
  return undefined;
}
