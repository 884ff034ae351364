import { Outlet } from "react-router";

export default function DetailLayout() {
  return <Outlet />;
}
