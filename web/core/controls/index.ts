// The form controls every screen uses, so that a switch, a field or a button looks and behaves
// the same everywhere, keyboard focus included.
export { Button, type ButtonTone } from "./button";
export { Select } from "./select";
export { Switch } from "./switch";
export { TextArea, TextInput } from "./text-input";
