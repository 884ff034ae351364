import { Link } from "react-router";
import { useTranslation } from "@core/i18n/use-translation";

/**
 * A message whose closing words send the reader to sign in ("… Sign in instead."): those words
 * become the link, so the way on is where the message says it is. Other messages stay text.
 */
export function SignInLinkText({ text }: { text: string }) {
  const { dict } = useTranslation("auth");
  const endings = Array.isArray(dict.signInLinks) ? dict.signInLinks : [];
  const ending = endings.find(
    (phrase): phrase is string => typeof phrase === "string" && text.endsWith(phrase),
  );
  if (!ending) return text;
  return (
    <>
      {text.slice(0, -ending.length)}
      <Link to="/access">{ending}</Link>
    </>
  );
}
