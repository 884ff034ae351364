import { Link } from "react-router";
import { useSanctuary } from "@features/plants";
import { useSanctuaryShadows } from "../data/sanctuary-shadows";
import { landscapeRows } from "../model/landscape";
import { deriveEcosystemVitality, vitalityBand, vitalityPillTone } from "../model/vitality";
import { useShadowText } from "../shadow-text";
import "./shadow.css";

/** `/shadow`: every live specimen's vitality, weakest first. */
export function VitalityLandscape() {
  const text = useShadowText();
  const shadows = useSanctuaryShadows(text("landscape.fallbackName"));
  // Rooms come with the specimens; the landscape does without them until they arrive.
  const rooms = new Map(
    (useSanctuary().data ?? []).map((specimen) => [specimen.id, specimen.location]),
  );

  const header = (
    <header>
      <p className="shadow-muted">{text("landscape.eyebrow")}</p>
      <h1>{text("landscape.title")}</h1>
      <p>{text("landscape.lead")}</p>
    </header>
  );

  if (shadows.isPending && !shadows.isError)
    return (
      <section className="vitality-landscape">
        {header}
        <p role="status">{text("landscape.loading")}</p>
      </section>
    );
  if (!shadows.data)
    return (
      <section className="vitality-landscape">
        {header}
        <p role="alert">{text("landscape.failed")}</p>
        <button type="button" className="button" onClick={() => void shadows.refetch()}>
          {text("landscape.retry")}
        </button>
      </section>
    );

  const rows = landscapeRows(shadows.data);
  if (rows.length === 0)
    return (
      <section className="vitality-landscape">
        {header}
        <div className="shadow-card">
          <h2>{text("landscape.emptyTitle")}</h2>
          <p>{text("landscape.emptyBody")}</p>
        </div>
      </section>
    );

  const average = deriveEcosystemVitality(rows);
  return (
    <section className="vitality-landscape">
      {header}
      <div className="shadow-card">
        <p className="vitality-landscape__average">
          <span className="shadow-muted">{text("landscape.average")}</span>
          <strong className={`shadow-tone--${vitalityPillTone(average)}`}>
            {average ?? text("landscape.dash")}
          </strong>
          <span>{text("landscape.outOf")}</span>
        </p>
        <p>
          <span className="shadow-pill">
            {text(rows.length === 1 ? "landscape.specimen" : "landscape.specimens", {
              count: rows.length,
            })}
          </span>{" "}
          {average !== null && (
            <span className={`shadow-pill shadow-tone--${vitalityPillTone(average)}`}>
              {text(`band.${vitalityBand(average)}`)}
            </span>
          )}
        </p>
        <ul className="shadow-legend" aria-label={text("landscape.legend")}>
          <li className="shadow-tone--destructive">{text("band.critical")}</li>
          <li className="shadow-tone--warning">{text("band.watch")}</li>
          <li className="shadow-tone--primary">{text("band.optimal")}</li>
        </ul>
      </div>
      <ul className="vitality-landscape__rows">
        {rows.map((row) => {
          const room = rooms.get(row.id) ?? text("landscape.noRoom");
          const label =
            row.vitalityScore === null
              ? text("landscape.rowUnscored", { name: row.name, room })
              : text("landscape.row", {
                  name: row.name,
                  band: text(`band.${row.band}`),
                  vitality: Math.round(row.vitalityScore),
                  room,
                });
          return (
            <li key={row.id}>
              <Link className="vitality-landscape__row" to={`/specimen/${row.id}`}>
                <span className="visually-hidden">{label}</span>
                <span aria-hidden="true">
                  <span className="vitality-landscape__name">{row.name}</span>
                  <br />
                  <span className="shadow-muted">
                    {room} · {row.band ? text(`band.${row.band}`) : text("band.unassessed")}
                  </span>
                </span>
                <strong
                  aria-hidden="true"
                  className={`shadow-tone--${vitalityPillTone(row.vitalityScore)}`}
                >
                  {row.vitalityScore === null
                    ? text("landscape.dash")
                    : Math.round(row.vitalityScore)}
                </strong>
              </Link>
            </li>
          );
        })}
      </ul>
    </section>
  );
}
