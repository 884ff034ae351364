import { LogOut } from "lucide-react";
import { useState } from "react";
import { useNavigate } from "react-router";
import { signOut } from "@features/auth";
import { useReveal } from "@core/layout/use-reveal";
import { useOutcomeToast } from "@core/toasts/toast-context";
import { useAccountText } from "./use-account-text";

export function SignOutRow() {
  const text = useAccountText();
  const toast = useOutcomeToast();
  const navigate = useNavigate();
  const [asking, setAsking] = useState(false);
  const [busy, setBusy] = useState(false);
  const confirm = useReveal<HTMLDivElement>(asking);

  async function leave() {
    setBusy(true);
    try {
      await signOut();
      void navigate("/access", { replace: true });
    } catch {
      toast.show({ tone: "destructive", title: text("hub.signOutFailed") });
      setBusy(false);
    }
  }

  if (!asking)
    return (
      <button type="button" className="section-link hub-sign-out" onClick={() => setAsking(true)}>
        <LogOut aria-hidden="true" />
        <span className="section-link__label">{text("hub.signOut")}</span>
      </button>
    );
  return (
    <div
      ref={confirm}
      className="hub-sign-out-confirm"
      role="group"
      aria-label={text("hub.signOut")}
    >
      <p>{text("hub.signOutConfirm")}</p>
      <button type="button" className="button" disabled={busy} onClick={() => setAsking(false)}>
        {text("hub.cancel")}
      </button>
      <button
        type="button"
        className="button button--primary"
        disabled={busy}
        onClick={() => void leave()}
      >
        {text("hub.signOutAction")}
      </button>
    </div>
  );
}
