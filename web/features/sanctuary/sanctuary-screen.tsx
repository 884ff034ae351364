import { Plus } from "lucide-react";
import { Link } from "react-router";
import { QueryErrorPanel } from "@core/data/query-error-panel";
import {
  SpecimenImage,
  specimenDisplayName,
  useSanctuary,
  useSpecimensText,
  type Specimen,
} from "@features/plants";
import "./sanctuary.css";

const GROW_HREF = "/grow";

function SpecimenTile({ specimen, fallbackName }: { specimen: Specimen; fallbackName: string }) {
  return (
    <li>
      <Link className="sanctuary-tile" to={`/specimen/${encodeURIComponent(specimen.id)}`}>
        <SpecimenImage url={specimen.image_url} alt="" className="sanctuary-tile__photo" />
        <span className="sanctuary-tile__name">{specimenDisplayName(specimen, fallbackName)}</span>
        {specimen.species && <span className="sanctuary-tile__species">{specimen.species}</span>}
      </Link>
    </li>
  );
}

function AddTile({ label }: { label: string }) {
  return (
    <li>
      <Link className="sanctuary-tile sanctuary-tile--add" to={GROW_HREF}>
        <Plus aria-hidden="true" />
        <span className="sanctuary-tile__name">{label}</span>
      </Link>
    </li>
  );
}

/** The live collection as a plain list of tiles, each opening its plant, and a way to add one. */
export function SanctuaryScreen() {
  const { text } = useSpecimensText();
  const sanctuary = useSanctuary();
  const specimens = sanctuary.data;

  let body;
  if (specimens === undefined && sanctuary.isError)
    body = <QueryErrorPanel query={sanctuary} hint={text("sanctuary.loadFailed")} />;
  else if (specimens === undefined)
    body = (
      <div className="loading-state" role="status">
        <span className="spinner" aria-hidden="true" />
        <p>{text("sanctuary.loading")}</p>
      </div>
    );
  else if (specimens.length === 0)
    body = (
      <div className="sanctuary-empty">
        <h2>{text("sanctuary.emptyTitle")}</h2>
        <p>{text("sanctuary.emptyBody")}</p>
        <Link className="button button--primary" to={GROW_HREF}>
          <Plus aria-hidden="true" />
          <span>{text("sanctuary.add")}</span>
        </Link>
      </div>
    );
  else
    body = (
      <ul className="sanctuary-grid" aria-label={text("sanctuary.list")}>
        {specimens.map((specimen) => (
          <SpecimenTile
            key={specimen.id}
            specimen={specimen}
            fallbackName={text("page.fallbackName")}
          />
        ))}
        <AddTile label={text("sanctuary.add")} />
      </ul>
    );

  return (
    <section className="sanctuary-screen" aria-labelledby="sanctuary-title">
      <h1 id="sanctuary-title">{text("sanctuary.title")}</h1>
      {body}
    </section>
  );
}
