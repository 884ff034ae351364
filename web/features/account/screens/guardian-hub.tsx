import { ChevronLeft, Search, X } from "lucide-react";
import { useEffect, useState } from "react";
import { useLocation, useNavigate, useSearchParams } from "react-router";
import { TextInput } from "@core/controls";
import { useAuth } from "@features/auth";
import { useWindowWidth } from "@core/layout/use-window-width";
import { guardianName } from "../guardian-name";
import type { Profile } from "../profile/profile";
import { resolveGuardianSection, type AccountSection } from "../sections";
import { useProfile } from "../profile/use-profile";
import { SectionMenu } from "./section-menu";
import { SectionPanel } from "./section-panel";
import { HubIdentity } from "./hub-identity";
import { SignOutRow } from "./sign-out-row";
import { useAccountText, type AccountText } from "./use-account-text";
import "./account.css";

const WIDE_HUB_MIN_WIDTH = 1024;

interface PushedFromOverview {
  fromOverview?: boolean;
}

function sectionValues(
  text: AccountText,
  profile: Profile | undefined,
  name: string,
): Partial<Record<AccountSection, string>> {
  if (!profile) return {};
  return {
    profile: name,
    preferences: text(`preferences.growth.${profile.growthIntent}`),
  };
}

function SearchField({ query, onQuery }: { query: string; onQuery(query: string): void }) {
  const text = useAccountText();
  return (
    <div className="hub-search">
      <Search aria-hidden="true" />
      <TextInput
        type="search"
        aria-label={text("hub.search")}
        placeholder={text("hub.search")}
        value={query}
        onChange={(event) => onQuery(event.target.value)}
      />
      {query && (
        <button
          type="button"
          className="icon-button"
          aria-label={text("hub.clearSearch")}
          onClick={() => onQuery("")}
        >
          <X aria-hidden="true" />
        </button>
      )}
    </div>
  );
}

/** The settings home: the section menu and one section at a time, chosen by `?section=`. */
export function GuardianHub() {
  const text = useAccountText();
  const { user } = useAuth();
  const profile = useProfile();
  const [params, setParams] = useSearchParams();
  const navigate = useNavigate();
  const location = useLocation();
  const wide = useWindowWidth() >= WIDE_HUB_MIN_WIDTH;
  const [query, setQuery] = useState("");
  const section = resolveGuardianSection(params.get("section"));
  const shown: AccountSection | null = section === "overview" ? (wide ? "profile" : null) : section;
  const name = guardianName({
    displayName: profile.data?.displayName,
    email: user?.email,
    metadata: user?.user_metadata,
  });
  const values = sectionValues(text, profile.data, name);

  useEffect(() => {
    window.scrollTo(0, 0);
  }, [section]);

  function choose(next: AccountSection) {
    if (wide) {
      setParams({ section: next }, { replace: true });
      return;
    }
    void navigate(`/guardian?section=${next}`, { state: { fromOverview: true } });
  }

  function backToOverview() {
    if ((location.state as PushedFromOverview | null)?.fromOverview) void navigate(-1);
    else setParams({}, { replace: true });
  }

  if (!wide && shown)
    return (
      <div className="guardian-hub guardian-hub--section">
        <button type="button" className="back-link" onClick={backToOverview}>
          <ChevronLeft aria-hidden="true" />
          <span>{text("hub.back")}</span>
        </button>
        <SectionPanel section={shown} />
      </div>
    );

  return (
    <div className={wide ? "guardian-hub guardian-hub--wide" : "guardian-hub"}>
      <aside className="guardian-hub__menu">
        <h1>{text("hub.title")}</h1>
        <SearchField query={query} onQuery={setQuery} />
        <HubIdentity user={user} profile={profile.data} onOpen={() => choose("profile")} />
        <SectionMenu query={query} values={values} current={shown} onChoose={choose} />
        <SignOutRow />
      </aside>
      {shown && (
        <div className="guardian-hub__panel">
          <SectionPanel section={shown} />
        </div>
      )}
    </div>
  );
}
