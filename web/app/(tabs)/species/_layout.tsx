import { Outlet } from "react-router";

export default function SpeciesLayout() {
  return <Outlet />;
}
