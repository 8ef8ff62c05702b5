"""The rope bridge snapped, its halves trailing in the river."""

import bridge_props

bridge_props.broken()
