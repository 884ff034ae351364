import { createContext, useContext } from "react";
import type { ToastOptions } from "./toast-model";

export interface OutcomeToast {
  show(options: ToastOptions): void;
}

export const ToastContext = createContext<OutcomeToast | null>(null);

export function useOutcomeToast(): OutcomeToast {
  const toast = useContext(ToastContext);
  if (!toast) throw new Error("useOutcomeToast is used outside the toast provider");
  return toast;
}
