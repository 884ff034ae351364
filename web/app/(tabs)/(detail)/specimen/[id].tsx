import { useParams } from "react-router";
import { SpecimenPage } from "@features/plants";

export default function SpecimenRoute() {
  return <SpecimenPage id={useParams().id} />;
}
