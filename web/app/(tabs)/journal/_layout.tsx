import { Outlet } from "react-router";

export default function JournalLayout() {
  return <Outlet />;
}
