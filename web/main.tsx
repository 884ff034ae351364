import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import RootLayout from "./app/_layout";
import HomeScreen from "./app/index";
import "./app/global.css";

const container = document.getElementById("root");
if (!container) throw new Error('index.html has no element with the id "root"');

createRoot(container).render(
  <StrictMode>
    <RootLayout>
      <HomeScreen />
    </RootLayout>
  </StrictMode>,
);
