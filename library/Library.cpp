// liborbelan.so is assembled from the component libraries; the exported entry
// points live in the components themselves.
