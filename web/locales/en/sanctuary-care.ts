// The care engine's words: task labels and due texts: the `care` group of the `sanctuary` table.
export default {
  task: {
    watering: "Hydrate {name}",
    fertilizing: "Nourish {name}",
    photo: "Photo check: {name}",
    rotate: "Rotate {name}",
    mist: "Mist {name}",
    fallbackName: "Specimen",
  },
  due: {
    pending: "Schedule pending",
    photoCheck: "Photo check",
    photoToday: "Photo check · today",
    today: "Due today",
    inDays: "Due in {days}d",
    daysAgo: "Due {days}d ago",
    overdueUrgent: "Overdue {days}d · urgent",
  },
};
