import { Outlet } from "react-router";

export default function TabsLayout() {
  return <Outlet />;
}
