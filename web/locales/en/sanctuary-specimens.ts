// The specimen screens' texts: the specimen page, its dialogs, the intake sheet and the collection list: the `specimens` group of the `sanctuary` table.
export default {};
