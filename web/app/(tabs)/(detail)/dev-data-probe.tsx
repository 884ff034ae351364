export default function DevDataProbe() {
  return null;
}
