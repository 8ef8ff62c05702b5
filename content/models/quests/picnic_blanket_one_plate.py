"""A blanket laid for one: a single plate and cup."""

import picnic_props

picnic_props.blanket_one_plate()
