import { Link } from "react-router";
import { QueryErrorPanel } from "@core/data/query-error-panel";
import { isDesktopShell } from "@core/desktop/is-desktop-shell";
import { showsSidebarShell } from "@core/layout/breakpoints";
import { useWindowWidth } from "@core/layout/use-window-width";
import { CareMetricTiles } from "./care-metric-tiles";
import { CareDormantGroup, CareRepotGroup } from "./care-rest-groups";
import { CareSheets } from "./care-sheets";
import { CareEmpty } from "./care-empty";
import { CareTaskList } from "./care-task-list";
import { CareTypeFilterBar } from "./care-type-filter";
import { careSubtitle } from "./tiles";
import { useCareScreenText, type CareScreenTexts } from "./use-care-screen-text";
import { useCareTasks } from "./use-care-tasks";
import "./care-screen.css";

function CareTools({ texts }: { texts: CareScreenTexts }) {
  const { text } = texts;
  return (
    <nav className="care-tools-nav" aria-labelledby="care-tools-title">
      <h2 id="care-tools-title">{text("tools.title")}</h2>
      <ul className="care-tools">
        <li>
          <Link to="/care-sensors">
            <span>{text("tools.sensors")}</span>
            <span>{text("tools.sensorsBody")}</span>
          </Link>
        </li>
        <li>
          <Link to="/propagation">
            <span>{text("tools.propagation")}</span>
            <span>{text("tools.propagationBody")}</span>
          </Link>
        </li>
      </ul>
    </nav>
  );
}

/** `/care`: what is due, room by room, with one-tap logging and pushing back. */
export function CareScreen() {
  const texts = useCareScreenText();
  const { text } = texts;
  const care = useCareTasks();
  const empty = care.emptyState;
  // The sidebar already links these instruments; without it a curator finds them here.
  const withSidebar = showsSidebarShell(useWindowWidth(), isDesktopShell);

  let body;
  if (empty?.kind === "loading")
    body = (
      <div className="loading-state" role="status">
        <span className="spinner" aria-hidden="true" />
        <p>{text("loading")}</p>
      </div>
    );
  else if (empty?.kind === "error")
    body = <QueryErrorPanel query={care.inputs.sanctuary} hint={text("loadFailed")} />;
  else
    body = (
      <>
        {empty ? (
          <CareEmpty state={empty} onShowAll={() => care.setType("all")} text={text} />
        ) : (
          <CareTaskList care={care} texts={texts} />
        )}
        <CareRepotGroup
          specimens={care.repotRows}
          onRepotPress={care.onRepotPress}
          fallbackName={text("row.fallbackName")}
          texts={texts}
        />
        <CareDormantGroup
          rows={care.dormantRows}
          fallbackName={text("row.fallbackName")}
          texts={texts}
        />
      </>
    );

  return (
    <section className="care-screen" aria-labelledby="care-title">
      <header className="care-screen__header">
        <h1 id="care-title">{text("title")}</h1>
        <p className="care-screen__subtitle">
          {text(`subtitle.${careSubtitle(care.inputs.horizon)}`)}
        </p>
      </header>
      {care.showTiles && <CareMetricTiles figures={care.tiles} text={text} />}
      {care.inputs.specimens && care.inputs.specimens.length > 0 && (
        <CareTypeFilterBar
          segments={care.segments}
          chosen={care.type}
          onChoose={care.setType}
          text={text}
        />
      )}
      {body}
      {care.inputs.curator && !withSidebar && <CareTools texts={texts} />}
      <CareSheets care={care} />
    </section>
  );
}
