import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { Button, Switch } from "@core/controls";

afterEach(cleanup);

function ControlledSwitch({ disabled = false }: { disabled?: boolean }) {
  const [on, setOn] = useState(false);
  return <Switch label="Push" checked={on} onChange={setOn} disabled={disabled} />;
}

describe("the switch", () => {
  it("is a switch named by its label that reports and flips its state", () => {
    render(<ControlledSwitch />);
    const control = screen.getByRole("switch", { name: "Push" });
    expect(control.getAttribute("aria-checked")).toBe("false");
    fireEvent.click(control);
    expect(control.getAttribute("aria-checked")).toBe("true");
    fireEvent.click(control);
    expect(control.getAttribute("aria-checked")).toBe("false");
  });

  it("takes no press while disabled", () => {
    render(<ControlledSwitch disabled />);
    const control = screen.getByRole("switch", { name: "Push" });
    fireEvent.click(control);
    expect(control.getAttribute("aria-checked")).toBe("false");
  });
});

describe("the button", () => {
  it.each([
    [{}, false, null],
    [{ disabled: true }, true, null],
    [{ busy: true }, true, "true"],
  ])("%j: disabled %s, aria-busy %s, and a press only when enabled", (state, disabled, busy) => {
    const press = vi.fn();
    render(
      <Button {...state} onClick={press}>
        Continue
      </Button>,
    );
    const button = screen.getByRole("button", { name: "Continue" });
    expect(button.hasAttribute("disabled")).toBe(disabled);
    expect(button.getAttribute("aria-busy")).toBe(busy);
    fireEvent.click(button);
    expect(press).toHaveBeenCalledTimes(disabled ? 0 : 1);
  });
});
