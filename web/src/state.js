// What the page holds: one object, read and changed by every part of the page.
export const state = {
  tables: null,  // the core's tables: options, quantities, the menu's tasks (core.js)
  task: null,  // the menu's task shown
  // What the user has entered, by the names of the command line's options:
  // kept across the tasks, and in the page's address.
  entries: {},
  driver: "",  // the driver picked: a library file's name without .wdr, or a file opened here
  // The driver of a design opened, where the page has not got its record
  // under its name: { driver: its name, design: the kept design of its
  // record (--open), address: its values typed for the address, [name, value] }.
  driverDesign: null,
  driverValues: {},  // what the picked driver filled in, as the fields show it
  // Values shown in six digits whose exact values stand behind them while the
  // field shows that text: { name: { shown, exact } }.
  exact: {},
  // The measured driver: its curve in free air, the second curve's way
  // ("", "added-mass", "test-box") and file, what the fit was last asked
  // for, the width its chart was drawn for, what became of the curves
  // opened, and whether the fit's worker is at work.
  fit: { curve: "", second: "", secondCurve: "", done: "", width: 0, message: "", busy: false },
  chartWidth: 0,  // the width the task's charts were last drawn for [px]
  openedFiles: new Set(),  // the names of the .wdr files opened during the visit
  libraryNotice: "",  // what became of the files opened, or of a driver the address names
  lastDesign: null,  // the last design with its port, for the report: { args, inWorker }
  lastBox: null,  // the last design of a box (its Vb and fb), for key 8: { args, inWorker }
  portBox: null,  // the design whose Vb and fb key 8 took, while its fields keep them
  rankingOrder: { column: 0, down: false },  // the ranking table's column sorted by, and which way
  computing: 0,  // the number of the last computation: a reply to an earlier one is dropped
};
