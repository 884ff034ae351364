export default function HomeScreen() {
  return (
    <main className="placeholder">
      <h1>Fernholt</h1>
    </main>
  );
}
