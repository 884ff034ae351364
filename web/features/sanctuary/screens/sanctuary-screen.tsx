import { Plus } from "lucide-react";
import { useMemo, useState } from "react";
import { Link } from "react-router";
import { QueryErrorPanel } from "@core/data/query-error-panel";
import { fillTemplate } from "@core/i18n/fill-template";
import { useQuery } from "@core/data/use-query";
import { profileQueryOptions } from "@features/account";
import { useAuth } from "@features/auth";
import { deriveSanctuaryHeader, greetingName } from "../model/header";
import type { SanctuaryLabels } from "../model/labels";
import "../sanctuary.css";
import { AddSpecimenDialog } from "./add-specimen-dialog";
import { CardHelp } from "./card-help";
import { ListToolbar } from "./list-toolbar";
import { NavLegend } from "./nav-legend";
import { RoomChips } from "./room-chips";
import { SanctuaryHeader } from "./sanctuary-header";
import { SpecimenCard } from "./specimen-card";
import { StatusChips } from "./status-chips";
import { useNavLegend } from "./use-nav-legend";
import { useProgressiveCount } from "./use-progressive-count";
import { useSanctuaryList, type SanctuaryList } from "./use-sanctuary-list";

const GROW_HREF = "/grow";
const MIN_PLACEHOLDERS = 4;
const PLACEHOLDER_COLUMNS = 3;

function Loading({ labels }: { labels: SanctuaryLabels }) {
  const tiles = Math.max(MIN_PLACEHOLDERS, PLACEHOLDER_COLUMNS * 2);
  return (
    <div role="status" aria-label={labels.loading}>
      <ul className="sanctuary-grid" aria-hidden="true">
        {Array.from({ length: tiles }, (_, index) => (
          <li key={index} className="specimen-card specimen-card--placeholder" />
        ))}
      </ul>
    </div>
  );
}

function Empty({ labels, onAdd }: { labels: SanctuaryLabels; onAdd(): void }) {
  return (
    <div className="sanctuary-empty">
      <h2>{labels.empty.title}</h2>
      <p>{labels.empty.body}</p>
      <div className="sanctuary-empty__actions">
        <button type="button" className="button button--primary" onClick={onAdd}>
          <Plus aria-hidden="true" />
          <span>{labels.empty.add}</span>
        </button>
        <Link className="button" to={GROW_HREF}>
          {labels.empty.grow}
        </Link>
      </div>
    </div>
  );
}

function NoMatch({ list }: { list: SanctuaryList }) {
  const { labels, view } = list;
  const query = view.query.trim();
  return (
    <div className="sanctuary-empty" role="status">
      <p className="sanctuary-empty__eyebrow">{labels.noMatch.eyebrow}</p>
      <h2>
        {query ? fillTemplate(labels.noMatch.titleQuery, { query }) : labels.noMatch.titleFilter}
      </h2>
      <p>{labels.noMatch.hint}</p>
      <button type="button" className="button" onClick={list.clearFilters}>
        {labels.noMatch.clear}
      </button>
    </div>
  );
}

function Cards({ list, onAdd }: { list: SanctuaryList; onAdd(): void }) {
  const { labels, view } = list;
  const rendered = useProgressiveCount(list.shown.length);
  return (
    <ul
      className={view.layout === "grid" ? "sanctuary-grid" : "sanctuary-rows"}
      aria-label={labels.list}
    >
      {list.shown.slice(0, rendered).map((presented) => (
        <SpecimenCard
          key={presented.id}
          presented={presented}
          layout={view.layout}
          labels={labels}
        />
      ))}
      {rendered === list.shown.length && (
        <li className={`specimen-card-item specimen-card-item--${view.layout}`}>
          <button type="button" className="specimen-card specimen-card--add" onClick={onAdd}>
            <Plus aria-hidden="true" />
            <span>{labels.add.tile}</span>
          </button>
        </li>
      )}
    </ul>
  );
}

/** The collection: the greeting, the filters held in the address, and the cards. */
export function SanctuaryScreen() {
  const list = useSanctuaryList();
  const { labels, sanctuary, presented } = list;
  const { user } = useAuth();
  const profile = useQuery(profileQueryOptions(user?.id)).data;
  const legend = useNavLegend();
  const [adding, setAdding] = useState(false);
  const openAdd = () => setAdding(true);

  const loading = presented === undefined;
  const header = useMemo(
    () =>
      deriveSanctuaryHeader(presented ?? [], loading, labels, {
        sanctuaryName: profile?.sanctuaryName ?? null,
        firstName: greetingName([
          profile?.displayName,
          user?.user_metadata?.first_name,
          user?.user_metadata?.given_name,
          user?.user_metadata?.full_name,
          user?.user_metadata?.name,
        ]),
        hour: new Date().getHours(),
      }),
    [presented, loading, labels, profile, user],
  );

  let body;
  if (presented === undefined && sanctuary.isError)
    body = <QueryErrorPanel query={sanctuary} hint={labels.loadFailed} />;
  else if (presented === undefined) body = <Loading labels={labels} />;
  else if (presented.length === 0) body = <Empty labels={labels} onAdd={openAdd} />;
  else
    body = (
      <>
        {sanctuary.isRefetchError && (
          <p className="sanctuary-notice" role="status">
            {labels.refreshFailed}
          </p>
        )}
        <ListToolbar {...list} />
        <StatusChips {...list} />
        <RoomChips {...list} />
        <CardHelp labels={labels} />
        {list.shown.length === 0 ? <NoMatch list={list} /> : <Cards list={list} onAdd={openAdd} />}
      </>
    );

  return (
    <section className="sanctuary-screen" aria-labelledby="sanctuary-title">
      <NavLegend legend={legend} labels={labels} />
      <SanctuaryHeader header={header} labels={labels} />
      {body}
      {adding && (
        <AddSpecimenDialog zones={list.zones} labels={labels} onClosed={() => setAdding(false)} />
      )}
    </section>
  );
}
