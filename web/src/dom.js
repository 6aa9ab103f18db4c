// A small helper for building the page's elements. Children come as
// arguments or in arrays of any length, appended one by one: an array is
// never spread into a call (a call takes only so many arguments).
export const el = (tag, props = {}, ...children) => {
  const e = Object.assign(document.createElement(tag), props);
  appendAll(e, children);
  return e;
};

export function appendAll(parent, children) {
  for (const c of children) {
    if (Array.isArray(c)) appendAll(parent, c);
    else parent.append(c);
  }
}

// An element's children replaced by these, of any number, at once.
export function replaceAll(parent, children) {
  const all = document.createDocumentFragment();
  appendAll(all, children);
  parent.replaceChildren(all);
}
