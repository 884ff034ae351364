// The grow wizard's texts: the `grow` group of the `sanctuary` table.
export default {};
